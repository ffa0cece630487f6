// Every visibility on items and fields, and the `pub (A, B)` tuple-field
// form that is a visibility followed by a tuple type.

pub mod outer {
    pub mod inner {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        pub(in crate::visibility::outer) struct InPath {
            pub(in crate::visibility) a: u8,
            pub(super) b: u8,
            pub(self) c: u8,
            pub(crate) d: u8,
            pub e: u8,
            f: u8,
        }

        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        pub(super) struct TupleVisibilities(
            pub (u8, u16),
            pub(crate) (u8,),
            pub ((u8)),
            pub(self) u8,
            crate::visibility::outer::inner::Unit,
        );

        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        pub(crate) struct Unit;
    }
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
pub(crate) enum VisibleEnum {
    A,
}

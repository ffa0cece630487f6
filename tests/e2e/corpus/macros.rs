// Items written by `macro_rules!`: fragments arrive wrapped in invisible
// groups (`$t:ty`, `$v:vis`, `$e:expr`, `$l:lifetime`, `$p:path`, ...).

macro_rules! struct_with_fields {
    ($v:vis $name:ident { $($(#[$fa:meta])* $fv:vis $field:ident : $t:ty),* $(,)? }) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        $v struct $name { $($(#[$fa])* $fv $field: $t),* }
    };
}

struct_with_fields!(pub FromMacro { pub a: u8, b: Vec<u8>, c: &'static str, d: (u8, u16) });
struct_with_fields!(Inherited { a: [u8; 4], #[varnu(with = "crate::types::opaque")] b: fn(u8) -> u8 });
struct_with_fields!(pub(crate) RefsAndDyn { #[varnu(with = "crate::types::opaque")] a: Box<dyn Fn() -> u8 + Send>, b: &'static [u8] });
struct_with_fields!(Empty {});

macro_rules! tuple_struct {
    ($name:ident ($($t:ty),*)) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct $name($($t),*);
    };
}

tuple_struct!(TupleFromMacro(u8, Option<u8>, [u16; 2]));
tuple_struct!(NewtypeFromMacro(Vec<u8>));
tuple_struct!(UnitLikeFromMacro());

macro_rules! wrapped_types {
    ($t:ty, $u:ty) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct WrappedTypes<'a> {
            #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
            reference: &'a $t,
            vector: Vec<$t>,
            #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
            slice: &'a [$u],
            #[varnu(with = "crate::types::opaque")]
            pointer: *const $t,
            array: [$t; 2],
            tuple: ($t, $u),
            #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
            option: Option<&'a $u>,
        }
    };
}

wrapped_types!(u8, u16);

macro_rules! generic_struct {
    ($lt:lifetime, $p:ident : $bound:path, $n:ident : $nty:ty = $e:expr) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct GenericFromMacro<$lt, $p: $bound, const $n: $nty = $e>
        where
            $p: $lt,
        {
            #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
            field: &$lt [$p; $n],
        }
    };
}

generic_struct!('a, T: Clone, N: usize = 4);

macro_rules! enum_with_discriminants {
    ($name:ident { $($variant:ident = $value:expr),* }) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        #[repr(i64)]
        enum $name { $($variant = $value),* }
    };
}

enum_with_discriminants!(FromMacroEnum { A = 1, B = -2, C = 3 + 4, D = i64::MIN });

macro_rules! with_meta {
    ($(#[$m:meta])* $name:ident) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        $(#[$m])*
        struct $name {
            $(#[$m])*
            field: u8,
        }
    };
}

with_meta!(#[allow(unused)] #[doc = "from a meta fragment"] MetaFromMacro);

macro_rules! path_types {
    ($p:path, $q:path) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct PathFragments {
            a: $p,
            b: Vec<$q>,
        }
    };
}

path_types!(std::string::String, ::std::primitive::u8);

macro_rules! array_length {
    ($n:expr, $t:tt) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct ArrayLength {
            a: [u8; $n],
            b: [u8; $n * 2],
            c: $t,
        }
    };
}

array_length!(1 + 2, u8);

macro_rules! item_fragment {
    ($i:item) => {
        $i
    };
}

item_fragment! {
    #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
    pub enum FromItemFragment<T> { A(T), B { b: T } }
}

macro_rules! visibility_only {
    ($v:vis) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct VisibilityFragment($v u8, $v (u8, u16));
    };
}

visibility_only!(pub);

// Fragments in every position they can take.
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
pub struct Wrap<const N: usize>;
pub trait Tr {
    type Assoc;
}
impl Tr for u8 {
    type Assoc = u16;
}

macro_rules! fragments_everywhere {
    ($t:ty, $l:lifetime, $p:path, $e:expr, $b:block, $lit:literal, $v:vis) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        $v struct FragmentsEverywhere<$l, 'b: $l, T: $p + $l, const N: usize = $b>
        where
            $t: Clone + $l,
            T: Into<$t>,
            for<'x> &'x $t: Clone,
        {
            #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
            $v reference: &$l $t,
            qualified: <$t as Tr>::Assoc,
            arguments: std::collections::HashMap<$t, Vec<$t>>,
            const_argument: Wrap<$e>,
            const_literal: Wrap<$lit>,
            length: [u8; $lit],
            #[varnu(with = "crate::types::opaque")]
            function: fn($t) -> $t,
            #[varnu(with = "crate::types::opaque")]
            bound: &'b (dyn $p + $l),
            tuple: ($t,),
            marker: std::marker::PhantomData<(&'b T, [u8; N])>,
        }
    };
}

fragments_everywhere!(u8, 'a, std::fmt::Debug, { 1 + 2 }, { 3 }, 4, pub(crate));

// A fragment handed on through a second macro arrives as the same group.
macro_rules! inner_items {
    ($t:ty, $l:lifetime, $e:expr) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct Nested<$l> {
            #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
            a: &$l $t,
            b: Vec<$t>,
            c: [u8; $e],
        }

        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        #[repr(i64)]
        enum NestedEnum {
            A = $e,
            B = -$e,
            C = $e * 2,
        }
    };
}

macro_rules! outer_items {
    ($t:ty, $l:lifetime, $e:expr) => {
        inner_items!($t, $l, $e);
    };
}

outer_items!(Option<Vec<u8>>, 'a, 2 + 1);

macro_rules! literal_discriminants {
    ($($name:ident = $lit:literal),*) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        #[repr(i8)]
        enum LiteralDiscriminants { $($name = $lit),* }
    };
}

literal_discriminants!(A = 1, B = -2, C = 0x7f);

macro_rules! variants_from_fragments {
    ($($v:ident ($t:ty)),* ; $($w:ident { $f:ident : $u:ty }),*) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        enum VariantsFromFragments { $($v($t),)* $($w { $f: $u },)* }
    };
}

variants_from_fragments!(A(u8), B(Vec<u16>) ; C { c: &'static str }, D { d: [u8; 2] });

macro_rules! token_tree_items {
    ($($tt:tt)*) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        $($tt)*
    };
}

token_tree_items! { struct TokenTrees<'a, T> where T: 'a { #[varnu(deserialize_with = "crate::types::opaque::deserialize")] a: &'a T } }

macro_rules! lifetime_and_idents {
    ($name:ident, $f:ident, $lt:lifetime) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct $name<$lt> {
            $f: &$lt str,
            r#gen: u8,
        }
    };
}

lifetime_and_idents!(LifetimeAndIdents, field, 'x);

macro_rules! type_in_bounds {
    ($t:ty) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct TypeInBounds<T: Into<$t> + From<$t>>(T)
        where
            $t: Clone,
            Vec<$t>: std::fmt::Debug,
            for<'a> &'a $t: std::fmt::Debug;
    };
}

type_in_bounds!(Vec<u8>);

macro_rules! path_in_qualified_self {
    ($p:path, $t:ty) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct PathInQualifiedSelf {
            a: <$t as $p>::Item,
            #[varnu(with = "crate::types::opaque")]
            b: Box<dyn Iterator<Item = <$t as $p>::Item> + Send>,
        }
    };
}

path_in_qualified_self!(std::iter::Iterator, std::vec::IntoIter<u8>);

macro_rules! const_defaults {
    ($e:expr, $b:block) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct ConstDefaults<const N: usize = $e, const M: usize = $b>([u8; N], [u8; $e], [u8; $b]);
    };
}

const_defaults!(3, { 4 });

macro_rules! visibility_and_type {
    ($v:vis, $t:ty) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        $v enum VisibleEnum { A($t), B { b: $t } }

        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        $v struct VisibleTuple($v $t, $v ($t,));
    };
}

visibility_and_type!(pub(crate), u8);

macro_rules! paths_in_attributes_and_visibility {
    ($attr:path, $module:path) => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        #[$attr(unused)]
        pub(in $module) struct PathsInAttributes(pub(in $module) u8);
    };
}

paths_in_attributes_and_visibility!(allow, crate::macros);

macro_rules! crate_paths {
    () => {
        #[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
        struct CratePaths {
            a: $crate::macros::Wrap<2>,
            b: Vec<$crate::macros::Wrap<3>>,
            c: <u8 as $crate::macros::Tr>::Assoc,
        }
    };
}

crate_paths!();

// Every type form that may appear in a field.

use std::collections::HashMap;
use std::fmt::Debug;
use std::marker::PhantomData;

pub trait Tr {
    type Assoc;
    const N: usize;
}

impl Tr for u8 {
    type Assoc = u16;
    const N: usize = 2;
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
pub struct Wrap<const N: usize>;
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
pub struct Pair<T, const N: usize>(PhantomData<T>);
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
pub struct Signed<const N: i32>;

// For fields whose type no data format can write or read (function and raw
// pointers, trait objects, iterators): `#[varnu(with = "crate::types::opaque")]`
// writes a unit and refuses to read; `deserialize_with =
// "crate::types::opaque::deserialize"` does the reading half alone, for types
// that can be written but not read (references that borrow nothing).
pub mod opaque {
    pub fn serialize<T: ?Sized, S: varnu::Serializer>(_: &T, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_unit()
    }

    pub fn deserialize<'de, T, D: varnu::Deserializer<'de>>(_: D) -> Result<T, D::Error> {
        Err(varnu::de::Error::custom("an opaque field cannot be read"))
    }
}

macro_rules! type_macro {
    () => { u8 };
    ($t:ty) => { Vec<$t> };
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct Paths<'a, T: Tr + Iterator> {
    simple: u8,
    generic: Vec<u8>,
    nested: Vec<Vec<Option<u8>>>,
    two_args: HashMap<String, Vec<u8>>,
    absolute: ::std::vec::Vec<u8>,
    crate_path: crate::types::Wrap<3>,
    self_path: self::Wrap<4>,
    turbofish: Vec::<u8>,
    raw_keyword_segment: r#std::r#vec::Vec<u8>,
    #[varnu(bound(serialize = "<T as Tr>::Assoc: _varnu::Serialize"))]
    qualified: <T as Tr>::Assoc,
    #[varnu(with = "crate::types::opaque")]
    qualified_nested: <Vec<T> as IntoIterator>::IntoIter,
    #[varnu(bound(
        serialize = "<T as ::std::iter::Iterator>::Item: _varnu::Serialize",
        deserialize = "<T as ::std::iter::Iterator>::Item: _varnu::Deserialize<'de>"
    ))]
    qualified_path_trait: <T as ::std::iter::Iterator>::Item,
    qualified_no_trait: <Vec<u8> as IntoIterator>::Item,
    associated: T::Assoc,
    lifetime_arg: std::borrow::Cow<'a, str>,
    #[varnu(with = "crate::types::opaque")]
    assoc_binding: Box<dyn Iterator<Item = T::Assoc> + 'a>,
    const_args: Pair<u8, 5>,
    const_block: Wrap<{ 2 + 3 }>,
    const_negative: Signed<-1>,
    const_char_bool: (Signed<{ 'a' as i32 }>, Wrap<{ true as usize }>),
    const_assoc: [u8; <u8 as Tr>::N],
    #[varnu(with = "crate::types::opaque")]
    fn_trait: Box<dyn Fn(u8, &str) -> Option<u8>>,
    #[varnu(with = "crate::types::opaque")]
    fn_trait_unit: Box<dyn FnMut()>,
    #[varnu(with = "crate::types::opaque")]
    fn_trait_nested: Box<dyn Fn(Box<dyn Fn(u8) -> u8>) -> Vec<u8>>,
    shifted: Vec<Vec<Vec<u8>>>,
    shifted_eq: Option<Vec<u8>>,
    macro_type: type_macro!(),
    macro_type_args: type_macro![u16],
    macro_type_braces: type_macro! { u32 },
    macro_path: crate::types_macro!(),
    macro_in_option: Option<type_macro!()>,
    macro_in_vec: Vec<type_macro![u16]>,
    macro_in_box: Box<type_macro! { u32 }>,
    macro_path_in_vec: Vec<crate::types_macro!()>,
    macro_second_argument: HashMap<String, type_macro!(u8)>,
}

#[macro_export]
macro_rules! types_macro {
    () => { u64 };
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct References<'a, 'b: 'a, T: ?Sized> {
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    shared: &'a u8,
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    mutable: &'a mut u8,
    #[varnu(with = "crate::types::opaque")]
    elided_in_fn: fn(&u8) -> &u8,
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    double: &'a &'b u8,
    double_joint: PhantomData<fn(&&u8, &&'a u8, &&mut u8)>,
    #[varnu(with = "crate::types::opaque")]
    triple: fn(&&&u8),
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    mut_double: &'a mut &'b mut u8,
    str_ref: &'a str,
    slice: &'a [u8],
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    slice_of_refs: &'a [&'b str],
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    static_ref: &'static [&'static str],
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    unsized_param: &'a T,
    #[varnu(with = "crate::types::opaque")]
    dyn_ref: &'a (dyn Debug + Send + 'a),
    #[varnu(with = "crate::types::opaque")]
    dyn_lifetime_first: &'a (dyn 'a + Debug),
    #[varnu(with = "crate::types::opaque")]
    dyn_static: Box<dyn Debug + 'static>,
    #[varnu(with = "crate::types::opaque")]
    and_and_paren: fn(&&(u8, u16)),
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct Pointers {
    #[varnu(with = "crate::types::opaque")]
    const_ptr: *const u8,
    #[varnu(with = "crate::types::opaque")]
    mut_ptr: *mut u8,
    #[varnu(with = "crate::types::opaque")]
    ptr_ptr: *const *mut u8,
    #[varnu(with = "crate::types::opaque")]
    ptr_slice: *const [u8],
    // Behind `&'__a` in a serialize_with wrapper this type would name
    // another object lifetime, so it is not written at all.
    #[varnu(skip_serializing, deserialize_with = "crate::types::opaque::deserialize")]
    ptr_dyn: *mut dyn Debug,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct ArraysAndTuples<const N: usize> {
    array: [u8; 4],
    array_const: [u8; N],
    array_expr: [u8; 2 * 3 + 1],
    array_block: [u8; { N }],
    array_nested: [[u8; 2]; 3],
    array_size_of: [u8; std::mem::size_of::<u64>()],
    array_cast: [u8; 3u8 as usize],
    array_method: [u8; usize::MAX.count_ones() as usize],
    unit: (),
    one: (u8,),
    paren: (u8),
    two: (u8, u16),
    trailing: (u8, u16,),
    nested: ((u8, u16), (), ((),)),
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct FunctionPointers {
    #[varnu(with = "crate::types::opaque")]
    plain: fn(),
    #[varnu(with = "crate::types::opaque")]
    args: fn(u8, u16) -> u32,
    #[varnu(with = "crate::types::opaque")]
    named: fn(a: u8, b: u16) -> u32,
    #[varnu(with = "crate::types::opaque")]
    underscore: fn(_: u8),
    #[varnu(with = "crate::types::opaque")]
    unsafe_fn: unsafe fn(u8),
    #[varnu(with = "crate::types::opaque")]
    extern_c: extern "C" fn(u8) -> u8,
    #[varnu(with = "crate::types::opaque")]
    unsafe_extern: unsafe extern "C" fn(u8, ...) -> u8,
    #[varnu(with = "crate::types::opaque")]
    extern_default: extern fn(),
    #[varnu(with = "crate::types::opaque")]
    higher_ranked: for<'a> fn(&'a u8) -> &'a u8,
    #[varnu(with = "crate::types::opaque")]
    never: fn() -> !,
    #[varnu(with = "crate::types::opaque")]
    returning_fn: fn() -> fn() -> u8,
    #[varnu(with = "crate::types::opaque")]
    trailing: fn(u8,),
    #[varnu(with = "crate::types::opaque")]
    attributed: fn(#[allow(unused)] u8),
    #[varnu(with = "crate::types::opaque")]
    returns_dyn: fn() -> Box<dyn Fn() -> u8 + Send>,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct TraitObjects<'a> {
    #[varnu(with = "crate::types::opaque")]
    boxed: Box<dyn Debug>,
    #[varnu(with = "crate::types::opaque")]
    with_send: Box<dyn Debug + Send + Sync>,
    #[varnu(with = "crate::types::opaque")]
    with_lifetime: Box<dyn Debug + 'a>,
    #[varnu(with = "crate::types::opaque")]
    paren_bound: Box<dyn (Debug) + Send>,
    #[varnu(with = "crate::types::opaque")]
    higher_ranked: Box<dyn for<'x> Fn(&'x u8) -> &'x u8>,
    #[varnu(with = "crate::types::opaque")]
    higher_ranked_paren: Box<dyn (for<'x> Fn(&'x u8)) + Send>,
    #[varnu(with = "crate::types::opaque")]
    fn_plus: Box<dyn Fn() -> u8 + Send + 'a>,
}

pub trait Gat {
    type Item<'a>
    where
        Self: 'a;
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct MoreTypes<'a, T: Tr + Gat + 'a> {
    #[varnu(with = "crate::types::opaque")]
    dyn_fn_args_plus: Box<dyn Fn(u8) -> u8 + Send + 'a>,
    #[varnu(with = "crate::types::opaque")]
    dyn_trailing_plus: Box<dyn Debug +>,
    #[varnu(with = "crate::types::opaque")]
    dyn_paren_ref: &'a (dyn Debug),
    #[varnu(with = "crate::types::opaque")]
    qualified_trait_args: <Vec<T> as IntoIterator>::IntoIter,
    #[varnu(bound(
        serialize = "<T as Gat>::Item<'a>: _varnu::Serialize",
        deserialize = "<T as Gat>::Item<'a>: _varnu::Deserialize<'de>"
    ))]
    qualified_gat: <T as Gat>::Item<'a>,
    qualified_slice: <[u8] as ToOwned>::Owned,
    qualified_nested_qself: <<Vec<u8> as IntoIterator>::IntoIter as Iterator>::Item,
    #[varnu(with = "crate::types::opaque")]
    extern_system: unsafe extern "system" fn(u8) -> u8,
    #[varnu(with = "crate::types::opaque")]
    extern_unwind: extern "C-unwind" fn(),
    #[varnu(with = "crate::types::opaque")]
    fn_returning_ref: for<'x, 'y> fn(&'x u8, &'y u8) -> &'x u8,
    #[varnu(with = "crate::types::opaque")]
    array_of_fns: [fn(u8) -> u8; 2],
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    slice_of_tuples: &'a [(u8, &'a str)],
    #[varnu(with = "crate::types::opaque")]
    ptr_to_fn: *const fn(),
    #[varnu(with = "crate::types::opaque")]
    option_fn: Option<fn(&'a T)>,
}

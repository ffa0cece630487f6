// Generic parameter lists and where-clauses: lifetimes with bounds, type
// parameters with bounds and defaults, const parameters, attributes on
// parameters, higher-ranked bounds, and odd but valid punctuation.

use std::fmt::Debug;
use std::marker::PhantomData;

pub trait Tr {
    type Assoc;
    type Gat<'a>
    where
        Self: 'a;
    const N: usize;
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct Lifetimes<'a, 'b: 'a, 'c: 'a + 'b,> {
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    a: &'a u8,
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    b: &'b u8,
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    c: &'c u8,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct TypeParams<T, U: Clone, V: Clone + Debug + 'static, W: ?Sized = str, X = u8> {
    t: T,
    u: U,
    v: V,
    w: PhantomData<W>,
    x: X,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct Mixed<'a, T: 'a, const N: usize, const M: u8 = 3, U = [u8; 4]> {
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    t: &'a [T; N],
    u: U,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct ConstDefaults<const A: usize = { 1 + 2 }, const B: i32 = -1, const C: bool = true> {
    a: [u8; A],
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct ConstBeforeType<'a, 'b, const N: usize, T, const M: u8, U>(#[varnu(deserialize_with = "crate::types::opaque::deserialize")] &'a [T; N], #[varnu(deserialize_with = "crate::types::opaque::deserialize")] &'b U);

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct AttributedParams<#[allow(unused)] 'a, #[allow(unused)] T, #[allow(unused)] const N: usize>(
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    &'a [T; N],
);

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct EmptyBounds<T:, U: ,>(T, U)
where
    T:,
    U: Clone +;

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct ParenthesizedBounds<T: (Clone) + (?Sized)>(PhantomData<T>);

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct HigherRanked<F>
where
    F: for<'a> Fn(&'a u8) -> &'a u8,
    for<'b> &'b F: Copy,
{
    f: F,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct WhereClauses<'a, T, U>
where
    'a: 'static,
    T: Tr<Assoc = u8> + Iterator<Item = U>,
    T::Assoc: Copy,
    <T as Tr>::Assoc: Clone,
    Vec<U>: Clone,
    [u8; 2]: Copy,
    (T, U): Sized,
    Self: Sized,
    U: 'a + Clone,
{
    t: T,
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    u: &'a U,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct WhereOnTuple<T>(T) where T: Clone;

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct WhereOnUnit where u8: Clone, ;

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct EmptyWhere<T> where {
    t: T,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
enum GenericEnum<'a, T: Tr + 'a, const N: usize>
where
    T::Assoc: Debug,
{
    A(#[varnu(deserialize_with = "crate::types::opaque::deserialize")] &'a T),
    B {
        #[varnu(bound(serialize = "T::Assoc: _varnu::Serialize"))]
        #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
        items: [T::Assoc; N],
    },
    C(PhantomData<fn(T) -> T>),
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct GatBounds<T>
where
    T: Tr,
    for<'x> T::Gat<'x>: Debug,
{
    t: T,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct BoundsWithReturnTypes<'a, F: FnOnce() -> Box<dyn Fn() -> u8 + Send> + 'static, T: 'a + ?Sized>(F, #[varnu(deserialize_with = "crate::types::opaque::deserialize")] &'a T)
where
    for<'b> F: 'b;

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct UnitTypeInWhere<const N: usize>
where
    [(); N]: Sized,
{
    a: [u8; N],
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct ConstKinds<const C: char = 'a', const B: bool = false, const N: usize = 3_usize> {
    a: PhantomData<fn() -> [u8; N]>,
}

pub trait Lt<'a> {
    type X;
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct DenseBounds<T:for<'a>Lt<'a,X=u8>+?Sized,U:Iterator<Item:Clone+Debug>>(PhantomData<(*const T,U)>);

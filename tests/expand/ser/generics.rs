// Impl generics of the Serialize derive: defaults removed, the fields' and
// variants' `bound` predicates first, then the container's `bound` or the
// inferred bounds; the local types' generics with their leading `'__a`.
use varnu::Serialize;

#[derive(Serialize)]
#[varnu(bound = "T: Serialize + Copy")]
struct Bounded<T, U = u8>
where
    U: Default,
{
    #[varnu(bound = "U: Serialize")]
    u: U,
    t: T,
}

#[derive(Serialize)]
enum Variants<'a, T: 'a, U> {
    #[varnu(bound = "T: Serialize")]
    A(&'a T),
    B(U, #[varnu(skip)] T),
    C { marker: PhantomData<T> },
}

#[derive(Serialize)]
enum Flat<'a, T: Clone = u8, const N: usize = 3>
where
    T: Debug,
{
    V {
        #[varnu(flatten)]
        rest: &'a [T; N],
    },
}

#[derive(Serialize)]
#[varnu(remote = "other::Pair")]
pub struct PairDef<'a, T> {
    #[varnu(getter = "other::Pair::first")]
    first: &'a T,
    #[varnu(skip)]
    second: T,
}

// A trait object whose lifetime is left out outside any reference would
// take `'__a` from the reference that the wrapper holds: such a type is
// named through `FieldType`, the others as written.
#[derive(Serialize)]
struct Objects {
    #[varnu(serialize_with = "is_set")]
    pointer: *mut dyn Named,
    #[varnu(serialize_with = "is_set")]
    in_tuple: (u8, fn() -> *const dyn Named),
    #[varnu(serialize_with = "is_set")]
    bounded: *mut (dyn Named + 'static),
    #[varnu(serialize_with = "is_set")]
    reference: &'static dyn Named,
    #[varnu(serialize_with = "is_set")]
    boxed: Box<dyn Named>,
}

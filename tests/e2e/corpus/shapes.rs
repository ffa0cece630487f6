// Struct, tuple-struct, unit-struct and enum bodies, with and without
// trailing commas, empty ones included, and enum discriminants.

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct UnitStruct;

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct EmptyBraces {}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct EmptyParens();

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct Newtype(u8);

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct TrailingCommaTuple(u8, u16,);

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct TrailingCommaNamed {
    a: u8,
    b: u16,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct NoTrailingComma { a: u8, b: u16 }

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
enum EmptyEnum {}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
enum EveryVariantShape {
    Unit,
    EmptyTuple(),
    EmptyStruct {},
    Newtype(u8),
    Tuple(u8, u16,),
    Struct { a: u8, #[allow(unused)] b: u16, },
    #[allow(unused)]
    /// A documented variant.
    Last
}

const BASE: i32 = 10;

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(i32)]
enum Discriminants {
    A = 1,
    B = 1 + 2 * 3,
    C = -4,
    D = { 5 },
    E = 0x10,
    F = (1 << 5) | 1,
    G = BASE + 100,
    H = -(BASE as i32) - 1000,
    I = crate::shapes::BASE * 3 + 0o7 + 0b1,
    J = if true { 2000 } else { 3000 },
    K = [1, 2, 3][1] + 4000,
    L = i32::MAX,
    M = { const X: i32 = 7; X * 1000 },
    N = 'x' as i32 + 5000,
    O = (6000),
    P = !0 + 7000,
    Q = match 1 { 1 => 8000, _ => 9000 },
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(u8)]
enum DiscriminantsWithFields {
    A(u8) = 1,
    B { x: u8 } = 2,
    C = 3,
}

// Written without spaces: joint punctuation everywhere.
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct Dense<'a,'b:'a,T:'a+Clone,const N:usize=3>where T:Copy,&'a T:Clone,{#[varnu(deserialize_with = "crate::types::opaque::deserialize")]a:&'a[T;N],#[varnu(deserialize_with = "crate::types::opaque::deserialize")]b:Vec<Vec<&'a&'b T>>,#[varnu(with = "crate::types::opaque")]c:fn(&&u8)->Option<Vec<u8>>,d:[u8;2*3+1],}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(i32)]
enum DenseEnum<T>{A(T,),B{b:Option<Option<T>>},C=-1,D=1<<2>>1,}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(i64)]
enum DiscriminantForms {
    A = { 1 } + 2,
    B = 1_i64.pow(2),
    C = std::mem::size_of::<u8>() as i64 + 100,
    D = 10 as _,
    E = -(-30),
    F = (1, 20).1,
}

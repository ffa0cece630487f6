pub struct Named<'a, T: Clone + 'a, const N: usize = 3> where T: Default { pub a: &'a T, b: [T; N], }

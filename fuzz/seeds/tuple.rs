pub(crate) struct Tuple<T = u8>(pub T, pub (u8, u16), Option<Box<Self>>) where T: Copy;

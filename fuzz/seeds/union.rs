union U { a: u8, b: core::mem::ManuallyDrop<String> }

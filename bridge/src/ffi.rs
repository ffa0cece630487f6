//! The C interface of the core (see src/abi.h).

use std::os::raw::c_void;

#[repr(C)]
pub struct VarnuBuffer {
    pub data: *const u8,
    pub len: usize,
    pub owner: *mut c_void,
}

impl VarnuBuffer {
    /// A buffer for the core to fill.
    pub fn empty() -> VarnuBuffer {
        VarnuBuffer { data: std::ptr::null(), len: 0, owner: std::ptr::null_mut() }
    }
}

#[allow(dead_code)]
pub const DERIVE_SERIALIZE: u32 = 0;
#[allow(dead_code)]
pub const DERIVE_DESERIALIZE: u32 = 1;

pub const RESULT_TOKENS: i32 = 0;

extern "C" {
    fn varnu_derive_expand(kind: u32, input: *const u8, input_len: usize, out: *mut VarnuBuffer) -> i32;
    fn varnu_derive_free(buffer: *mut VarnuBuffer);
}

/// What the core answered: output tokens in the wire format, or the text of
/// an exception it caught.
pub enum Answer {
    Tokens(Vec<u8>),
    Panic(String),
}

/// Runs one derive in the core.
#[allow(dead_code)]
pub fn expand(kind: u32, input: &[u8]) -> Answer {
    let mut out = VarnuBuffer::empty();
    // The core catches everything it throws and never unwinds.
    let status = unsafe { varnu_derive_expand(kind, input.as_ptr(), input.len(), &mut out) };
    unsafe { take_answer(status, &mut out) }
}

/// Copies the answer of a core entry point out of `out` and releases the
/// buffer. `out` must be as that entry point left it.
pub unsafe fn take_answer(status: i32, out: &mut VarnuBuffer) -> Answer {
    let bytes = if out.data.is_null() { Vec::new() } else { std::slice::from_raw_parts(out.data, out.len).to_vec() };
    varnu_derive_free(out);
    if status == RESULT_TOKENS {
        Answer::Tokens(bytes)
    } else {
        Answer::Panic(String::from_utf8_lossy(&bytes).into_owned())
    }
}

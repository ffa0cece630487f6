// A std::exception thrown in the C++ core reaches rustc as the derive's
// panic, with the exception's text.
use varnu_panic_probe::ThrowStdException;

#[derive(ThrowStdException)]
pub struct Probe;

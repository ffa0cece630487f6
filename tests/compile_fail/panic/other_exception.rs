// Something thrown that is not a std::exception is caught at the boundary
// too, and reported with a fixed text.
use varnu_panic_probe::ThrowOtherException;

#[derive(ThrowOtherException)]
pub struct Probe;

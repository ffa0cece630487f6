pub struct S<$('a)> where $('a): $('static) { a: A<A<A<(impl use<$('a)>)>>>, b: Box<dyn $(Fn($(u8)) -> u8) + $('a)> }

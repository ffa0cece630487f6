# Sourced by the benchmarks: `items STRUCTS FIELDS [ATTRIBUTE LINES...]`
# prints that many generic structs of that many fields of four kinds (an
# option of a vector of tuples, an array, a map, a borrowed string under a raw
# name), each struct preceded by the attribute lines.
items() {
    local structs="$1" fields="$2"
    shift 2
    for ((s = 0; s < structs; s++)); do
        local line
        for line in "$@"; do echo "$line"; done
        echo "pub struct Item$s<'a, T: Clone> {"
        for ((f = 0; f < fields; f++)); do
            case $((f % 4)) in
                0) echo "    pub field_$f: Option<Vec<(u32, &'a str)>>," ;;
                1) echo "    pub field_$f: [u8; 16]," ;;
                2) echo "    pub field_$f: std::collections::BTreeMap<String, T>," ;;
                3) echo "    pub r#field_$f: &'a str," ;;
            esac
        done
        echo "}"
    done
}

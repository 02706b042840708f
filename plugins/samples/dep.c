int svhk_sample_dep_value(void) { return 7; }

// The two-position switches both panels share: each type's field in the shared records.
#pragma once

int* dash_toggle_field(int type, int en, bool* known = nullptr);
// the switch's field (entry en of a per-engine one); nullptr for a type with no row or a
// per-engine switch given an engine outside 0-7; *known says whether the type has a row

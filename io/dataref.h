// The simulator's published data references: the catalogue rows (io/dataref_catalogue.def),
// the accessors the plug-in manager calls with each row's constant, and their registration.
// Bound rows reach live simulator variables; computed rows derive their value on every call.
// Main thread only: the accessors run inside plug-in callbacks within the frame.
#pragma once
#include <cstddef>
#include <cstdint>

enum dref_table {   // registration order
    DR_INT, DR_FLOAT, DR_DOUBLE, DR_FLOATS, DR_INTS, DR_BYTES, DR_FLOATS_STRIDED, DR_INTS_STRIDED,
    DR_CUSTOM_INT, DR_CUSTOM_FLOAT, DR_CUSTOM_DOUBLE, DR_CUSTOM_FLOATS, DR_TABLES
};

enum dref_var {     // the bound variable's own element type
    DV_NONE, DV_INT, DV_FLOAT, DV_DOUBLE, DV_BYTE
};

struct SVDataRow {
    const char* name;
    int32_t table;      // dref_table
    int32_t write;      // the catalogue's flag, documentation only: every row is registered writable
    int32_t count;      // elements (1 for scalars)
    void*   data;       // first element; null for computed rows
    int32_t delta;      // bytes from one element to the next
    int32_t var;        // dref_var
    int32_t text_len;   // byte rows over texts: length of each text, whose last byte stays NUL; else 0
    int32_t code;       // computed rows
    int32_t group;      // rows over one field of each record: elements per record, else 0
    int32_t groups;     // records there are; elements of further records read 0
    int32_t group_delta;// bytes from one record to the next
    double  lo, hi;     // a write outside lo..hi is ignored; lo > hi: no range
};

extern const SVDataRow gDataRefs[];
extern const int       gDataRefCount;
extern const int       kDataRefTypeBits[DR_TABLES];    // the library's type bits of each table

int  RegisterDataAccessors();
// registers every row with the bound library, writable, in catalogue order; 0 without one

// ---- accessors: bound rows take their row as refcon, computed rows their code ----
int    SVGetIntData(void* row);
void   SVSetIntData(void* row, int value);
float  SVGetFloatData(void* row);
void   SVSetFloatData(void* row, float value);
float  SVGetDoubleDataAsFloat(void* row);
void   SVSetDoubleDataAsFloat(void* row, float value);
double SVGetDoubleData(void* row);
void   SVSetDoubleData(void* row, double value);
int    SVGetIntArrayData(void* row, int* values, int offset, int max);
void   SVSetIntArrayData(void* row, int* values, int offset, int count);
int    SVGetFloatArrayData(void* row, float* values, int offset, int max);
void   SVSetFloatArrayData(void* row, float* values, int offset, int count);
int    SVGetByteArrayData(void* row, void* values, int offset, int max);
void   SVSetByteArrayData(void* row, void* values, int offset, int count);
// the strided rows share the array accessors: their row's delta steps the elements
int    SVGetIntDataCustom(void* code);
void   SVSetIntDataCustom(void* code, int value);
float  SVGetFloatDataCustom(void* code);
void   SVSetFloatDataCustom(void* code, float value);
double SVGetDoubleDataCustom(void* code);
void   SVSetDoubleDataCustom(void* code, double value);
int    SVGetFloatArrayDataCustom(void* code, float* values, int offset, int max);
void   SVSetFloatArrayDataCustom(void* code, float* values, int offset, int count);

// What the texture loader's two sources (texture.cpp, texture_png.cpp) share; no other
// file includes this.
#pragma once
#include <cstddef>
#include <vector>

class XMappedFile;

struct tex_file_struct {
    XMappedFile* map;               // owns the view; nullptr when nothing is mapped
    const unsigned char* data;
    size_t size;
};

bool TEX_map_file(const char* path, tex_file_struct* f);
// maps the bitmap read-only (a case-blind match when the exact name is missing); false,
// and nothing mapped, for a missing or empty file

void TEX_unmap_file(tex_file_struct* f);
// releases the mapping; harmless on an empty one

unsigned char* TEX_scratch_raw();
// the scratch buffer's raw storage, SCRATCH_BYTES + 15 bytes

// Fatal alerts of the loader, each naming the file as the loader holds it.
void TEX_check_index(int index, const char* name);   // 0..9141
void TEX_check_type(int type, const char* name);     // -104..-100
void TEX_check_size(int v, const char* name);        // 1..1024
void TEX_check_filter(int filter_type, const char* name);  // -113..-107
void TEX_check_bytes(int bytes, const char* name);   // 1..4

int TEX_refuse(const char* path, const char* l1, const char* l2);
// an image that cannot be used (l1, l2 say why): an image of the program's own is a
// fatal alert; a user's (below the aircraft, custom scenery or plug-in folders) is one
// message naming the file. Returns -1, the readers' "refused".

void TEX_clear_box_pad(int index, int dx, int dy, int full_width, int bytes);
// zeroes the part of texture index's power-of-two box (rows full_width pixels long, as
// tall as its tex_dy_tot) outside the dx x dy image at its lower left, so that no earlier
// load shows through the filter or the mip levels at the image's edges

void TEX_set_extension(char* path, const char* ext);
// replaces the last four characters (when there are more than four) and converts the separators

int TEX_bytes_per_pixel(int type, int filter_type);
// the bytes per pixel a load of this type and filter code asks of its file: 1, 3 or 4

bool TEX_full_path(const char* hard_path, char* path, size_t path_size);
// the file of a load's name (relative to the bitmap folder, or a full path beginning
// with the application folder) before its extension is set; false for a name that is
// too long or leaves the application folder (the load refuses it)

bool TEX_png_decode_packed(const char* path, int channels, int* width, int* height, std::vector<unsigned char>* pixels);
// the whole PNG file at path (extension and separators already set) as 8-bit pixels
// of 3 or 4 channels, rows packed and bottom first; false when the file is missing or
// cannot be read whole (the load then reads it itself and says why). Any thread.

bool TEX_take_read_ahead(const char* path, int channels, int* width, int* height, std::vector<unsigned char>* pixels);
// the read-ahead's decode of path with that many channels, waiting for it when a
// worker is still at it; false when there is none (not listed, already taken or the
// decode failed): the load then reads the file itself. Main thread.

int TEX_png_decode_raw(const char* path, int* width, int* height, double* file_gamma, bool* had_alpha, char* why,
                       size_t why_size);
// the PNG at path (extension and separators set) as the file holds it, no gamma applied,
// into scratch_array as 8-bit RGB rows packed, bottom first; its gAMA (0 none) and
// whether it carries transparency (dropped here). 1 read, 0 no file, -1 unreadable or
// larger than 1024 (why says which)

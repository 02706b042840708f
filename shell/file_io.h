// The file layer: one output stream and two input streams, opened for a numbered
// file type with the common header (platform letter, then version), the scanners
// that read values from the current input stream, and the path conversion.
//
// Header of byte-image files (types 3, 4, 11, 12, 13, 16, 17, 21): one platform byte
// 'i' or 'a', then a 32-bit version in the writer's order. Header of text files (all
// other types but 20): a line "I" (or "A"), then "<version> version" (types 22 and 23:
// "<version> <notice text>"). We always write the 'i'/"I" side.
//
// The streams are global and unguarded: one thread at a time (worker jobs use mapped
// files instead).
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/text_helpers.h"

// An input stream over a whole file read into memory. Text mode turns every CR LF
// into LF, so files from either platform read alike. Seekable like a file stream.
class sv_ifstream : public std::istream {
public:
    sv_ifstream();
    sv_ifstream(const sv_ifstream&) = delete;
    sv_ifstream& operator=(const sv_ifstream&) = delete;
    void open(const char* path, std::ios::openmode mode = std::ios::in);
    // sets failbit when the file cannot be read
    void close();
    bool is_open() const { return opened; }
private:
    // The file's bytes, read once into storage of its size (nothing zeroed or copied).
    struct membuf : std::streambuf {
        std::unique_ptr<char[]> bytes;
        size_t count = 0;
        char* begin() const { return bytes.get(); }
        void reset() { setg(begin(), begin(), begin() + count); }
        pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios::openmode which) override;
    } buf;
    bool opened = false;
};

// An output stream that writes a temporary file beside its target; close() checks
// every write and renames it over the target, so a failed save leaves the old file
// whole. A file never closed (the program ended on the way) is thrown away.
class sv_ofstream : public std::ostream {
public:
    sv_ofstream();
    ~sv_ofstream();
    sv_ofstream(const sv_ofstream&) = delete;
    sv_ofstream& operator=(const sv_ofstream&) = delete;
    void open(const char* path, std::ios::openmode mode = std::ios::out);
    // creates "<path>.tmp"; sets failbit when it cannot
    void close();
    // commits the file; on any failure sets failbit, removes the temporary file and
    // shows the save-failure message
    void discard();
    // throws the file being written away; the old file stays as it was
    bool is_open() const { return fb.is_open(); }
    bool quiet = false;   // set by a caller that reports its own failures: no save-failure message
private:
    std::filebuf fb;
    std::string target, temp;
};

extern sv_ofstream ouf;             // the only output stream
extern sv_ifstream inf[2];          // input streams; inf[inf_use] is current
extern int inf_use;                 // 0, or 1 while a reader nests a second file
extern int inf_is_bin[2];           // per input stream: opened as a byte image
extern int ouf_is_bin;
extern int rev_inf_bin;             // the header read last (stream or mapped file) was 'a':
                                    // every 4- and 8-byte number read from it is reversed
extern char x_eln;                  // line-end character of the current text file
extern std::string copyright_apt, copyright_nav;  // notice texts of the loaded airport and
                                    // navaid databases, written back by their saves

bool ftype_is_bin(int ftype);
// byte-image file types: 3, 4, 11, 12, 13, 16, 17, 21

void set_dir_chars(char* path);
void set_dir_chars(std::string& str_path);
// in place: every ':' '/' and '\' below the application folder becomes '/'; the
// application folder's own path is never touched. The string form is cut to 499.
int is_a_dir_char(char c);
// 1 for a folder separator of any form: ':' '/' or '\'

std::string FILE_find_path(const char* path, int for_write);
// the path to hand to the system for an already converted path: when a name does not
// exist exactly, the first case-blind match, folder by folder (for_write: folders only)

int FILE_plain_name(const char* name);
// 1 for a plain file name from outside (a data file, packet, plug-in or typed field):
// not empty, under 256 characters, no separator, not "." or ".."

int make_dir(const char* path);
// creates the folder path (separators converted, mode 0755): 1 when it exists afterwards
// (an existing folder is success), 0 when it cannot be made

int FILE_inside_app(const char* path);
// 1 when path (converted) resolves, symlinks followed, inside the application folder
int FILE_inside_folder(const char* path, const char* folder);
// the same inside folder (a path of the application folder)

void FILE_swap_4(void* bytes);
void FILE_swap_8(void* bytes);
// reverse the byte order of one 4- or 8-byte number in place

int inf_open(char* C_path, int ftype, int version, int alert_bad_version);
// opens C_path (a 500-byte buffer, converted in place) on the current input stream and
// checks the header; 1 when the stream is good after it. version <= 0 checks only the
// platform letter; type 20 has no header. A missing file, a wrong letter, a header too
// short to hold its version, or (alert_bad_version 0) a wrong version give 0 silently;
// a wrong version with alert_bad_version 1 is fatal, with 2 the same alert is a message
// and the open gives 0 (a user's file, refused). Text files leave the rest of the
// version line in C_s. The caller closes the stream.

int ouf_open(char* C_path, int ftype, int version);
// lower-cases the last three characters of C_path, converts it in place, commits
// whatever ouf held, creates the file and writes the header (text: fixed-point numbers
// from then on). 1 when good, else 0 after the save-failure message. The caller writes
// the body and commits it with ouf.close().

int int_scan(const char* fname);
float flt_scan(const char* fname);
double dob_scan(const char* fname);
char chr_scan(const char* fname);
// the next value of the current input stream: byte images give raw bytes (4, 4, 8, 1;
// reversed when rev_inf_bin), text gives the next token. A failed read is fatal
// (check_scan), naming fname; with a null fname it gives 0 and leaves the stream failed.

void lin_scan(const char* fname);
// skips the rest of the current line, its line end included; then check_scan

int wrd_scan(char* C_string, int dim, int forcelen);
// the next word (word ends: line ends, tab, blank, comma). forcelen 0: at most dim-1
// characters kept, the rest of the word dropped. forcelen 1: word ends are skipped and
// exactly dim characters read (C_string holds dim+1). 1 while the stream is good.

void str_scan(char* C_string, int dim, int stop_for_comma);
// text: the rest of the line (or up to a comma), leading blanks and tabs skipped, the
// ending character consumed; a longer text keeps its first dim-2 characters and the
// rest of the line is lost. Byte image: exactly dim raw bytes, no terminator.
void str_scan_to_EOL(char* C_string, int dim);
void str_scan_to_COM(char* C_string, int dim);

int check_scan(const char* fname);
// 1 while the current input stream has not failed. On failure: for fname "prefs" or
// "checklist" the stream is closed and 0 returned; for a null fname 0 is returned and
// the stream stays failed (the caller reports it); otherwise the fatal alert
// "File-scanning error!" naming fname.

void set_ext(char* cs, int file_type);
// cuts a four-character extension (".xxx") off cs and appends the file type's own

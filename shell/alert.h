// The modal alert: every message to the user and every error that ends a program.
#pragma once

enum {
    ALERT_LANGUAGE = 13,   // the language chooser
    ALERT_EVENT    = 14,   // a message that also flags a system event
    ALERT_ABOUT    = 15,   // the about box
    ALERT_MESSAGE  = 16,   // a plain message (any unknown kind too)
    ALERT_FATAL    = 17    // logged to "Error.out", then the program ends with status 1
};

void __MACIBM_alert(int close_to, const char* C_string1, const char* C_string2, const char* C_string3,
                    const char* C_string4, int type, const char* file, int line);
// Shows up to four lines (null or "" for an unused one) and waits, running frames,
// until the user dismisses it; then screen close_to opens. Before the OpenGL window
// exists it is a system message box. On a worker thread of the pool it throws an
// XException instead. A message raised while another alert shows is dropped. A fatal
// alert logs "file: <file>, line: <line>" and its lines to "Error.out", shuts down
// without saving the preferences and exits with status 1: it never returns.
// Under AERODECK_AUTOANSWER=1 (tests) every alert answers itself at once.

#define MACIBM_alert(close_to, s1, s2, s3, s4, type) \
    __MACIBM_alert((close_to), (s1), (s2), (s3), (s4), (type), __FILE__, __LINE__)

// ---- test seam ----

void ALERT_set_hook(void (*hook)(const char* const lines[4], int type, const char* file, int line));
// hook sees every alert as it is raised, before it shows; nullptr stops it
int ALERT_last_close_to();
// the screen the last alert raised was to return to

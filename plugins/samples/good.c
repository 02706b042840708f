/* A well-behaved plug-in: it answers messages, publishes data references, shares an int
 * and runs a flight loop. Its references are named by its id, so copies of it loaded
 * side by side stay apart:
 *   samples/good/<id>/start      bytes: what it saw of itself while starting
 *   samples/good/<id>/message    int array: from, message, param, count of the last message
 *   samples/good/<id>/loops      int: passes its flight loop ran
 *   samples/good/<id>/run        bytes: a {function, argument} pair, called as this plug-in
 */
#include "SVHK.h"
#include <stdio.h>
#include <string.h>

typedef struct { void (*fn)(void*); void* arg; } RunRequest;

static int  my_id = -1;
static char start_seen[2048];
static int  start_seen_len;
static int  last_message[4];
static int  loop_count;

static int read_start(void* refcon, void* bytes, int offset, int max)
{
    if (!bytes)
        return start_seen_len;
    if (offset < 0 || offset >= start_seen_len || max <= 0)
        return 0;
    int n = start_seen_len - offset < max ? start_seen_len - offset : max;
    memcpy(bytes, start_seen + offset, (size_t)n);
    return n;
}

static int read_message(void* refcon, int* values, int offset, int max)
{
    if (!values)
        return 4;
    int n = 0;
    for (int i = offset; i >= 0 && i < 4 && n < max; ++i)
        values[n++] = last_message[i];
    return n;
}

static int read_loops(void* refcon) { return loop_count; }

static void write_run(void* refcon, void* bytes, int offset, int count)
{
    RunRequest r;
    if (offset != 0 || count != (int)sizeof r)
        return;
    memcpy(&r, bytes, sizeof r);
    r.fn(r.arg);
}

static float loop(float since, float elapsed, int counter, void* refcon)
{
    ++loop_count;
    return -1.0f;
}

static void shared_changed(void* refcon)
{
    char line[64];
    snprintf(line, sizeof line, "notify %d\n", my_id);
    SVHKDebugString(line);
}

static void publish(const char* what, int types, void* a, void* b, void* c, void* d)
{
    char name[96];
    snprintf(name, sizeof name, "samples/good/%d/%s", my_id, what);
    SVHKRegisterDataAccessor(name, types, 1, (SVHKReadInt_f)a, NULL, NULL, NULL, NULL, NULL,
                             (SVHKReadIntArray_f)b, NULL, NULL, NULL, (SVHKReadData_f)c,
                             (SVHKWriteData_f)d, NULL, NULL);
}

int SVPluginStart(char* name, char* signature, char* description)
{
    char n[256], p[512], s[256], d[256];
    my_id = SVHKGetMyID();
    SVHKGetPluginInfo(my_id, n, p, s, d);
    start_seen_len = snprintf(start_seen, sizeof start_seen, "%d|%s|%s|%s|%s", my_id, n, p, s, d);

    publish("start", SVHKType_Data, NULL, NULL, (void*)read_start, NULL);
    publish("message", SVHKType_IntArray, NULL, (void*)read_message, NULL, NULL);
    publish("loops", SVHKType_Int, (void*)read_loops, NULL, NULL, NULL);
    publish("run", SVHKType_Data, NULL, NULL, NULL, (void*)write_run);
    SVHKShareData("samples/shared_int", SVHKType_Int, shared_changed, NULL);
    SVHKRegisterFlightLoopCallback(loop, -1.0f, NULL);

    snprintf(name, SVHK_TEXT_MAX, "%s", "Good");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.good");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Answers messages, shares an int, counts passes.");
    return 1;
}

void SVPluginStop(void) {}

int SVPluginEnable(void) { return 1; }

void SVPluginDisable(void) {}

void SVPluginReceiveMessage(int from, int message, intptr_t param)
{
    last_message[0] = from;
    last_message[1] = message;
    last_message[2] = (int)param;
    ++last_message[3];
}

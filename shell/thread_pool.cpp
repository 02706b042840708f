#include "shell/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include <unistd.h>

#include "shell/alert.h"
#include <cstdio>
#include "shell/trace.h"
#include "shell/xexception.h"

// One queued job; all three zero is the quit record.
struct triple {
    long one;             // call number
    int (*two)(int);      // the job
    long three;           // its argument
};

struct xqueue {
    std::counting_semaphore<100000> semaphore{0};
    std::deque<triple> items;
    std::mutex lock;
};

// What one start of the pool owns. A worker left running at shut-down keeps its share
// alive, so nothing it touches is freed under it.
struct pool_struct {
    xqueue queue;
    std::mutex end_lock;
    std::condition_variable end_cv;
    std::vector<char> ended;   // per worker, under end_lock
};

// The call tables outlive every pool (a detached worker may still report into them),
// so they are never freed.
struct calls_struct {
    std::mutex lock;
    std::condition_variable done;   // notified after every finished job
    int counter = 0;
    std::map<int, int> finished, results, has_exception;
    std::map<int, XException> exceptions;
};

static calls_struct& calls()
{
    static calls_struct* c = new calls_struct;
    return *c;
}

static int gInited = 0;
static std::thread::id gMainThread;
static int gCPUCount = 0;
// Never destroyed: a program that ends without the shut-down must not destroy a
// joinable thread on its way out.
static std::vector<std::thread>& gWorkerThreads = *new std::vector<std::thread>;
static std::shared_ptr<pool_struct> gPool;
static pid_t gPoolPid = 0;   // the process whose threads the workers are
static thread_local int t_is_worker = 0;

static int hook_cpu_count = -1;
static float hook_job_wait = 0.0f;

void THREAD_set_test_hooks(int cpu_count, float job_wait_seconds)
{
    hook_cpu_count = cpu_count;
    hook_job_wait = job_wait_seconds;
}

static void RunOneCall(int inCallnum, int (*inFunc)(int), int inParam)
{
    int result = 0;
    bool failed = false;
    XException caught;
    try {
        result = inFunc(inParam);
    } catch (const XException& x) {
        caught = x;
        failed = true;
    } catch (const std::exception& e) {
        // Anything else would end the worker and the program without a word.
        char which[64];
        std::snprintf(which, sizeof which, "job call %d", inCallnum);
        caught = XException("A background job failed.", which, e.what(), "", __FILE__, __LINE__);
        failed = true;
    } catch (...) {
        char which[64];
        std::snprintf(which, sizeof which, "job call %d", inCallnum);
        caught = XException("A background job failed.", which, "unknown error", "", __FILE__, __LINE__);
        failed = true;
    }
    calls_struct& c = calls();
    {
        StLocker hold(c.lock);
        if (failed) {
            c.has_exception[inCallnum] = 1;
            c.exceptions[inCallnum] = caught;
        }
        c.finished[inCallnum] = 1;
        c.results[inCallnum] = result;
    }
    c.done.notify_all();
}

static void MPNotifyQueue(xqueue& q, long p1, int (*p2)(int), long p3)
{
    {
        StLocker hold(q.lock);
        q.items.push_back({p1, p2, p3});
    }
    q.semaphore.release();
}

static bool MPWaitOnQueue(xqueue& q, triple* out)
{
    q.semaphore.acquire();
    StLocker hold(q.lock);
    if (q.items.empty()) return false;
    *out = q.items.front();
    q.items.pop_front();
    return true;
}

static void XTaskProc(std::shared_ptr<pool_struct> pool, int index)
{
    t_is_worker = 1;
    for (;;) {
        triple job{};
        if (!MPWaitOnQueue(pool->queue, &job)) break;
        if (job.one == 0 && job.two == nullptr && job.three == 0) break;
        RunOneCall(static_cast<int>(job.one), job.two, static_cast<int>(job.three));
    }
    {
        StLocker hold(pool->end_lock);
        pool->ended[index] = 1;
    }
    pool->end_cv.notify_all();
}

void THREAD_Init()
{
    if (gInited) return;
    gMainThread = std::this_thread::get_id();
    gPoolPid = getpid();
    gCPUCount = hook_cpu_count >= 0 ? hook_cpu_count : static_cast<int>(std::thread::hardware_concurrency());
    gPool = std::make_shared<pool_struct>();
    gPool->ended.assign(gCPUCount > 0 ? gCPUCount : 0, 0);
    for (int i = 0; i < gCPUCount; i++) {
        try {
            gWorkerThreads.emplace_back(XTaskProc, gPool, i);
        } catch (const std::exception&) {
            MACIBM_alert(0, "CreateThread failed.", "", "", "", ALERT_FATAL);
        }
    }
    gInited = 1;
}

void THREAD_Cleanup()
{
    SHELL_trace("THREAD_Cleanup");   // tests read the shut-down's order from the calls themselves
    if (!gPool) return;
    gInited = 0;
    if (getpid() != gPoolPid) {
        // A forked copy of the process (a fatal end in a death test) has none of the
        // workers, and a lock one of them held stays held here: wait for nobody, and
        // leave the pool's records alone as the process ends.
        static auto& orphans = *new std::vector<std::thread>;
        for (std::thread& t : gWorkerThreads) orphans.push_back(std::move(t));
        gWorkerThreads.clear();
        new std::shared_ptr<pool_struct>(std::move(gPool));
        return;
    }
    std::shared_ptr<pool_struct> pool = gPool;
    const size_t n = gWorkerThreads.size();
    for (size_t i = 0; i < n; i++) MPNotifyQueue(pool->queue, 0, nullptr, 0);
    for (size_t i = 0; i < n; i++) {
        bool ended;
        {
            std::unique_lock<std::mutex> hold(pool->end_lock);
            ended = pool->end_cv.wait_for(hold, std::chrono::milliseconds(1000), [&] { return pool->ended[i] != 0; });
        }
        if (ended) gWorkerThreads[i].join();
        else gWorkerThreads[i].detach();   // still busy: it ends with the process
    }
    gWorkerThreads.clear();
    gPool.reset();
}

int THREAD_RunAsync(int (*inFunc)(int), int inParam, int inDiskIO)
{
    calls_struct& c = calls();
    int call;
    {
        StLocker hold(c.lock);
        call = c.counter++;
        c.finished[call] = 0;
        c.results[call] = 0;
        c.has_exception[call] = 0;
    }
    if (!gInited || !gPool || gCPUCount == 0 || (gCPUCount == 1 && inDiskIO == 0)) {
        RunOneCall(call, inFunc, inParam);
        return call;
    }
    MPNotifyQueue(gPool->queue, call, inFunc, inParam);
    return call;
}

// On the clock's own count of whole nanoseconds. A float time point (the count is some
// 1e14 ns) split into seconds and nanoseconds could give a negative nanosecond part; the
// wait refused it at once, again and again, spinning on the lock that the finishing job
// needs until the time ran out, and a load ended in its time-out alert.
std::chrono::steady_clock::time_point THREAD_deadline(std::chrono::steady_clock::time_point now, float seconds)
{
    const double s = seconds > 0.0f ? std::min((double)seconds, 1e7) : 0.0;   // NaN: none
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

int THREAD_IsDone(int inCall, float inWaitSeconds)
{
    calls_struct& c = calls();
    std::unique_lock<std::mutex> hold(c.lock);
    const auto deadline = THREAD_deadline(std::chrono::steady_clock::now(), inWaitSeconds);
    const bool done = c.done.wait_until(hold, deadline, [&] { return c.finished[inCall] != 0; });
    if (done && c.has_exception[inCall]) {
        const XException x = c.exceptions[inCall];
        hold.unlock();
        throw x;
    }
    return done ? 1 : 0;
}

int THREAD_DoneValue(int inCall)
{
    calls_struct& c = calls();
    StLocker hold(c.lock);
    return c.results[inCall];
}

void THREAD_Cleanup(int inCall)
{
    calls_struct& c = calls();
    StLocker hold(c.lock);
    c.finished.erase(inCall);
    c.results.erase(inCall);
    c.has_exception.erase(inCall);
    c.exceptions.erase(inCall);
}

int THREAD_IsMainThread() { return std::this_thread::get_id() == gMainThread ? 1 : 0; }

int THREAD_IsInited() { return gInited; }

int THREAD_is_worker() { return gInited && t_is_worker ? 1 : 0; }

void __THREAD_finish(int inCall, const char* timeout_text, const char* file, int line)
{
    const float wait = hook_job_wait > 0.0f ? hook_job_wait : 60.0f;
    if (!THREAD_IsDone(inCall, wait)) __MACIBM_alert(0, timeout_text, "", "", "", ALERT_FATAL, file, line);
    THREAD_DoneValue(inCall);
    THREAD_Cleanup(inCall);
}

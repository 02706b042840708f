// The worker pool: one thread per processor for the jobs that read from disk while
// the main thread does its own share of a loading step.
#pragma once

#include <chrono>
#include <mutex>

class StLocker {
public:
    explicit StLocker(std::mutex& lock) : mLock(lock) { mLock.lock(); }
    ~StLocker() { mLock.unlock(); }
    StLocker(const StLocker&) = delete;
    StLocker& operator=(const StLocker&) = delete;
    std::mutex& mLock;
};
// holds the lock for its scope

void THREAD_Init();
// starts the pool, one worker per processor; called once by the start-up

void THREAD_Cleanup();
// stops the pool: queued jobs run first, then each worker gets a quit record; a worker
// still busy after one second is left to end with the process. In a forked copy of the
// process, which has none of the workers, it waits for nothing

int THREAD_RunAsync(int (*inFunc)(int), int inParam, int inDiskIO);
// submits inFunc(inParam) and returns its call number (0, 1, 2 ... across the run);
// runs it at once on the caller with no pool, no processor count, or one processor
// and inDiskIO 0

std::chrono::steady_clock::time_point THREAD_deadline(std::chrono::steady_clock::time_point now, float seconds);
// now + seconds, to the nanosecond (seconds held to 0 .. 1e7; NaN is 0): THREAD_IsDone's end

int THREAD_IsDone(int inCall, float inWaitSeconds);
// waits up to inWaitSeconds for the call; 1 once it has finished, 0 on time-out;
// throws (on the caller) the XException the job ended with

int THREAD_DoneValue(int inCall);
// the call's stored result (0 for an unknown call)

void THREAD_Cleanup(int inCall);
// forgets everything stored for the call; a stored exception is discarded

int THREAD_IsMainThread();
// 1 on the thread that started the pool

int THREAD_IsInited();
// 1 while the pool runs

int THREAD_is_worker();
// 1 on a worker thread of the running pool (an alert there becomes an XException)

void __THREAD_finish(int inCall, const char* timeout_text, const char* file, int line);
// the users' closing protocol: waits the job time (60 s), a fatal alert with
// timeout_text and the caller's file and line when it runs out, then forgets the call
#define THREAD_finish(call, timeout_text) __THREAD_finish((call), (timeout_text), __FILE__, __LINE__)

void THREAD_set_test_hooks(int cpu_count, float job_wait_seconds);
// tests only: the processor count the next THREAD_Init uses (-1 = the system's) and
// the job time of THREAD_finish (0 = 60 s)

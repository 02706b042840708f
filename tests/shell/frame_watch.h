// For a case whose fault is a frame that never ends: past its time the process reports
// the step it was in and ends failed, rather than waiting for the run's time limit.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

class FrameWatch {
public:
    FrameWatch(const std::string& what, int seconds) : what_(what)
    {
        th_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> l(m_);
            if (cv_.wait_for(l, std::chrono::seconds(seconds), [this] { return ended_; })) return;
            fprintf(stderr, "%s did not end within %d s\n", what_.c_str(), seconds);
            fflush(stderr);
            _exit(1);
        });
    }
    ~FrameWatch()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            ended_ = true;
        }
        cv_.notify_one();
        th_.join();
    }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

private:
    std::string what_;
    std::mutex m_;
    std::condition_variable cv_;
    bool ended_ = false;
    std::thread th_;
};

// Serial ports for the cockpit consoles: POSIX termios on a device path, raw 9,600 baud
// 8N1, never blocking.
#pragma once

int PLAT_serial_open(const char* path, char why[200]);
// opens path exclusively (TIOCEXCL and a lock against other processes), raw 9,600 8N1,
// reads returning at once, both queues flushed: the descriptor, or -1 with why filled
// (a path that is not a terminal is refused)
int PLAT_serial_write(int fd, const unsigned char* b, int n);
// writes what fits without waiting: the count written (0 when the queue is full), or -1
// when the device failed or is gone
int PLAT_serial_read(int fd, unsigned char* b, int max);
// the bytes waiting, at most max, without waiting: 0 when none, -1 when the device failed
// or is gone
void PLAT_serial_close(int fd);

// termios over a device path. The lock keeps a second program off the port even where
// TIOCEXCL does not (a privileged process ignores it).
#include "shell/platform/serial.h"

#include <poll.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static int fail(int fd, char why[200], const char* what)
{
    snprintf(why, 200, "%s (%s)", what, strerror(errno));
    if (fd >= 0) close(fd);
    return -1;
}

int PLAT_serial_open(const char* path, char why[200])
{
    why[0] = 0;
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(fd, why, errno == EBUSY ? "the device is in use" : "can't open the device");
    if (!isatty(fd)) {
        errno = ENOTTY;
        return fail(fd, why, "not a serial device");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(fd, why, "the device is in use");
    if (ioctl(fd, TIOCEXCL) != 0) return fail(fd, why, "can't hold the device");
    termios t;
    if (tcgetattr(fd, &t) != 0) return fail(fd, why, "can't read the port settings");
    cfmakeraw(&t);
    t.c_cflag &= ~(tcflag_t)(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, B9600) != 0 || cfsetospeed(&t, B9600) != 0 || tcsetattr(fd, TCSANOW, &t) != 0)
        return fail(fd, why, "can't set the port to 9600 8N1");
    if (tcflush(fd, TCIOFLUSH) != 0) return fail(fd, why, "can't purge the port");
    return fd;
}

int PLAT_serial_write(int fd, const unsigned char* b, int n)
{
    if (n <= 0) return 0;
    const ssize_t w = write(fd, b, (size_t)n);
    if (w >= 0) return (int)w;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

int PLAT_serial_read(int fd, unsigned char* b, int max)
{
    if (max <= 0) return 0;
    // A raw port reads 0 bytes both when idle and when hung up: the hang-up shows in poll.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
    const ssize_t r = read(fd, b, (size_t)max);
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;   // gone
    return r > 0 ? (int)r : 0;
}

void PLAT_serial_close(int fd)
{
    if (fd >= 0) close(fd);
}

// please: write "hello, world" and a line feed to standard output.
//
// Arguments, standard input and the environment are never read. The exit
// status is 0 when all 13 bytes were handed to standard output, and 1, with
// a one-line reason on standard error, when they could not be: scripts and
// build tools trust the status, so a lost greeting must not look like success.
//
// Only C library and system headers are used, so that the program links
// against a bare C runtime (musl, msvcrt) and starts at next to no cost.

#include <string.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <errno.h>
#include <unistd.h>
#endif

static const char greeting[] = "hello, world\n";

#ifdef _WIN32

static const DWORD standard_output = STD_OUTPUT_HANDLE;
static const DWORD standard_error = STD_ERROR_HANDLE;

// The system's own write call: the C runtime's text mode would turn the line
// feed into a carriage return and line feed.
static bool write_all(DWORD stream, const char *bytes, size_t count)
{
    HANDLE handle = GetStdHandle(stream);
    while (count > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes, static_cast<DWORD>(count), &written, nullptr))
            return false;
        bytes += written;
        count -= written;
    }
    return true;
}

static const char *failure_reason()
{
    static char reason[256];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, GetLastError(), 0, reason, sizeof reason, nullptr);
    while (length > 0 && (reason[length - 1] == '\n' || reason[length - 1] == '\r'))
        --length;
    reason[length] = '\0';
    return reason;
}

#else

static const int standard_output = STDOUT_FILENO;
static const int standard_error = STDERR_FILENO;

static bool write_all(int fd, const char *bytes, size_t count)
{
    while (count > 0) {
        ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

static const char *failure_reason()
{
    return strerror(errno);
}

#endif

int main()
{
    if (write_all(standard_output, greeting, sizeof greeting - 1))
        return 0;

    // Put together first and written at once, so that another writer to the
    // same standard error cannot tear the line apart.
    static const char prefix[] = "please: write error: ";
    char line[sizeof prefix + 256];
    const char *reason = failure_reason();
    size_t length = sizeof prefix - 1;
    memcpy(line, prefix, length);
    size_t reason_length = strnlen(reason, sizeof line - length - 1);
    memcpy(line + length, reason, reason_length);
    length += reason_length;
    line[length++] = '\n';
    write_all(standard_error, line, length);
    return 1;
}

// SPDX-FileCopyrightText: 2026 The please developers
// SPDX-License-Identifier: MIT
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
        // No progress (a full pipe that does not wait) would loop forever,
        // and a count beyond the request would wrap the one left to write.
        if (written == 0 || written > count) {
            SetLastError(written == 0 ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

// The line is composed in UTF-16, as the system words it in any language. A
// console shows UTF-16 as it is; a file or a pipe gets the ANSI code page's
// bytes, as other Windows programs write them.
static void report_write_error()
{
    DWORD code = GetLastError();
    static const wchar_t prefix[] = L"please: write error: ";
    wchar_t line[sizeof prefix / sizeof *prefix + 256];
    DWORD length = sizeof prefix / sizeof *prefix - 1;
    memcpy(line, prefix, length * sizeof *line);
    const DWORD room = sizeof line / sizeof *line - length - 1;
    DWORD reason_length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                         nullptr, code, 0, line + length, room, nullptr);
    if (reason_length == 0) {  // a code the system has no text for
        DWORD_PTR arguments[] = {code};
        reason_length = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                       L"error %1!lu!", 0, 0, line + length, room,
                                       reinterpret_cast<va_list *>(arguments));
    }
    length += reason_length;
    while (line[length - 1] == L'\n' || line[length - 1] == L'\r')
        --length;
    line[length++] = L'\n';

    HANDLE console = GetStdHandle(standard_error);
    DWORD mode, written;
    if (GetConsoleMode(console, &mode)) {
        WriteConsoleW(console, line, length, &written, nullptr);
    } else {
        char bytes[3 * sizeof line / sizeof *line];  // UTF-8 takes up to 3 bytes a unit
        int count = WideCharToMultiByte(CP_ACP, 0, line, static_cast<int>(length),
                                        bytes, sizeof bytes, nullptr, nullptr);
        write_all(standard_error, bytes, static_cast<size_t>(count));
    }
}

#else

static const int standard_output = STDOUT_FILENO;
static const int standard_error = STDERR_FILENO;

static bool write_all(int fd, const char *bytes, size_t count)
{
    while (count > 0) {
        ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // No progress would loop forever, and a count beyond the request
        // would wrap the one left to write.
        if (written == 0 || static_cast<size_t>(written) > count) {
            errno = written == 0 ? ENOSPC : EIO;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

static void report_write_error()
{
    static const char prefix[] = "please: write error: ";
    char line[sizeof prefix + 256];
    size_t length = sizeof prefix - 1;
    memcpy(line, prefix, length);
    const char *reason = strerror(errno);
    size_t reason_length = strnlen(reason, sizeof line - length - 1);
    memcpy(line + length, reason, reason_length);
    length += reason_length;
    line[length++] = '\n';
    // One write, so that another writer to the same standard error cannot
    // tear the line apart.
    write_all(standard_error, line, length);
}

#endif

int main()
{
    if (write_all(standard_output, greeting, sizeof greeting - 1))
        return 0;
    report_write_error();
    return 1;
}

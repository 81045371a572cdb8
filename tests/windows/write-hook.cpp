// SPDX-FileCopyrightText: 2026 The please developers
// SPDX-License-Identifier: MIT
// write-hook.dll, for the tests only: loaded into the program under test by
// with-write-hook.exe, it takes the place of WriteFile in the program's own
// imports. Each write to standard output gets the next outcome that
// WRITE_HOOK_FAULTS names, comma-separated, the last one for every write
// after it:
//   N        N bytes written, though none were
//   error=N  failure with code N
//   real     the real write
// such as "5,real" (5, then the real write) or "5,0" (5, then no progress).
// Every other write is real. Each write to standard output or error is
// recorded in the file WRITE_HOOK_LOG, one a line: the stream (1 or 2), a
// space, the bytes asked for in hex. The greeting takes 13 writes at most:
// a program still writing to standard output at the 100th is taken to write
// forever, and ended there with status 124, before its record fills the disk.
#include <windows.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static wchar_t faults[256];
static const wchar_t *next_fault = faults;
static HANDLE log_file;

static void record(char stream, const void *bytes, DWORD count)
{
    static const char hex[] = "0123456789abcdef";
    const DWORD most = 1024;  // bytes recorded of a write: more than the program ever asks
    static char line[2 + 2 * most + 1];
    DWORD length = 0;
    line[length++] = stream;
    line[length++] = ' ';
    const unsigned char *data = static_cast<const unsigned char *>(bytes);
    for (DWORD i = 0; i < count && i < most; ++i) {
        line[length++] = hex[data[i] >> 4];
        line[length++] = hex[data[i] & 15];
    }
    line[length++] = '\n';
    DWORD written;
    WriteFile(log_file, line, length, &written, nullptr);
}

static BOOL WINAPI hooked_write_file(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                                     LPOVERLAPPED overlapped)
{
    static unsigned output_writes;
    const bool output = file == GetStdHandle(STD_OUTPUT_HANDLE);
    if (output && ++output_writes == 100)
        TerminateProcess(GetCurrentProcess(), 124);
    if (output || file == GetStdHandle(STD_ERROR_HANDLE))
        record(output ? '1' : '2', bytes, count);
    if (!output)
        return WriteFile(file, bytes, count, written, overlapped);
    const wchar_t *fault = next_fault;
    if (const wchar_t *comma = wcschr(fault, L','))
        next_fault = comma + 1;
    if (wcsncmp(fault, L"real", 4) == 0)
        return WriteFile(file, bytes, count, written, overlapped);
    *written = 0;
    if (wcsncmp(fault, L"error=", 6) == 0) {
        SetLastError(wcstoul(fault + 6, nullptr, 10));
        return FALSE;
    }
    *written = wcstoul(fault, nullptr, 10);
    return TRUE;
}

// The slot in the program's import table that holds kernel32's WriteFile.
static ULONG_PTR *write_file_slot()
{
    BYTE *image = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
    auto headers = reinterpret_cast<IMAGE_NT_HEADERS *>(
        image + reinterpret_cast<IMAGE_DOS_HEADER *>(image)->e_lfanew);
    auto library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(
        image + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    for (; library->Name; ++library) {
        if (_stricmp(reinterpret_cast<char *>(image + library->Name), "kernel32.dll") != 0)
            continue;
        auto name = reinterpret_cast<IMAGE_THUNK_DATA *>(image + library->OriginalFirstThunk);
        auto slot = reinterpret_cast<IMAGE_THUNK_DATA *>(image + library->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            auto by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(image + name->u1.AddressOfData);
            if (strcmp(by_name->Name, "WriteFile") == 0)
                return &slot->u1.Function;
        }
    }
    return nullptr;
}

// Not loaded, so nothing recorded, where the program imports no WriteFile or
// the outcomes or the log are missing.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    ULONG_PTR *slot = write_file_slot();
    const DWORD room = sizeof faults / sizeof *faults;
    DWORD length = GetEnvironmentVariableW(L"WRITE_HOOK_FAULTS", faults, room);
    wchar_t log_path[MAX_PATH];
    DWORD log_path_length = GetEnvironmentVariableW(L"WRITE_HOOK_LOG", log_path, MAX_PATH);
    if (!slot || length == 0 || length >= room
        || log_path_length == 0 || log_path_length >= MAX_PATH)
        return FALSE;
    log_file = CreateFileW(log_path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log_file == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD protection;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = reinterpret_cast<ULONG_PTR>(hooked_write_file);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return TRUE;
}

// SPDX-FileCopyrightText: 2026 The please developers
// SPDX-License-Identifier: MIT
// with-write-hook.exe PROGRAM [ARGUMENTS...], for the tests only: runs
// PROGRAM with write-hook.dll, from this program's folder, loaded before
// PROGRAM's first instruction, and exits with PROGRAM's status (125 where
// it could not).
#include <windows.h>
#include <stdio.h>
#include <wchar.h>
#include <wctype.h>

// Says what failed, and ends PROGRAM where it was started.
static int fail(const char *what, HANDLE program = nullptr)
{
    fprintf(stderr, "with-write-hook: %s failed (error %lu)\n", what, GetLastError());
    if (program)
        TerminateProcess(program, 125);
    return 125;
}

int main()
{
    // PROGRAM's command line is the rest of ours, quoted as it was.
    wchar_t *command = GetCommandLineW();
    for (bool quoted = false; *command && (quoted || !iswspace(*command)); ++command)
        quoted ^= *command == L'"';
    while (iswspace(*command))
        ++command;

    wchar_t hook[MAX_PATH];
    DWORD folder = GetModuleFileNameW(nullptr, hook, MAX_PATH);
    while (folder > 0 && hook[folder - 1] != L'\\')
        --folder;
    if (wcscpy_s(hook + folder, MAX_PATH - folder, L"write-hook.dll") != 0)
        return fail("naming write-hook.dll");

    // A program that hangs ends with this one, when the tests end it.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job
        || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        return fail("making a job");

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION program;
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &program))
        return fail("starting the program");
    if (!AssignProcessToJobObject(job, program.hProcess))
        return fail("adding the program to the job", program.hProcess);

    // A thread of ours in the program loads the hook while its own first
    // thread waits: LoadLibraryW is at the same address in every process of
    // one bitness. Whether the hook took, its record of the writes tells.
    const SIZE_T size = (wcslen(hook) + 1) * sizeof *hook;
    void *remote_hook = VirtualAllocEx(program.hProcess, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    auto load_library = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    HANDLE loader = nullptr;
    if (!remote_hook || !WriteProcessMemory(program.hProcess, remote_hook, hook, size, nullptr)
        || !(loader = CreateRemoteThread(program.hProcess, nullptr, 0, load_library, remote_hook,
                                         0, nullptr)))
        return fail("loading write-hook.dll", program.hProcess);
    WaitForSingleObject(loader, INFINITE);

    DWORD status;
    ResumeThread(program.hThread);
    WaitForSingleObject(program.hProcess, INFINITE);
    GetExitCodeProcess(program.hProcess, &status);
    return static_cast<int>(status);
}

# SPDX-FileCopyrightText: 2026 The please developers
# SPDX-License-Identifier: MIT
# The floor for any greeting program on x86-64 Linux: the write and the exit
# system calls and nothing else. No C library, no start-up code.
    .globl _start
_start:
    mov     $1, %eax            # write(1, message, 13)
    mov     $1, %edi
    lea     message(%rip), %rsi
    mov     $13, %edx
    syscall
    mov     $60, %eax           # exit(0)
    xor     %edi, %edi
    syscall

message:
    .ascii  "hello, world\n"

    .section .note.GNU-stack, "", @progbits

// Real input for the tests that use the control in the platform's ActiveX
// host: the mouse and keys go through the system's input queue (SendInput)
// and are delivered by the container's own loop (comtest::Pump), so capture,
// hit testing and focus see them as they see a user's.
#pragma once

#include "ContainerHost.h"

#include <windows.h>

namespace containerinput {

// Runs the container's loop for about `ms` milliseconds.
inline void Settle(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        comtest::Pump();
        ::Sleep(10);
    }
}

// Moves the pointer to a client point of the window.
inline void PointerTo(HWND wnd, POINT client)
{
    ::ClientToScreen(wnd, &client);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(client.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(client.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
    Settle(50);
}

// A button going down or up (MOUSEEVENTF_*), where the pointer is.
inline void MouseButton(DWORD flag)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void ClickAt(HWND wnd, POINT client)
{
    PointerTo(wnd, client);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    Settle(60);
    MouseButton(MOUSEEVENTF_LEFTUP);
    Settle(60);
}

inline void PressKey(WORD vk)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = vk;
    input[1].type = INPUT_KEYBOARD;
    input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
    Settle(60);
}

// A key pressed and released while a modifier (VK_CONTROL, VK_SHIFT) is held.
inline void PressWithModifier(WORD modifier, WORD vk)
{
    INPUT input[4] = {};
    const WORD keys[4] = {modifier, vk, vk, modifier};
    for (int i = 0; i < 4; ++i) {
        input[i].type = INPUT_KEYBOARD;
        input[i].ki.wVk = keys[i];
        input[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    ::SendInput(4, input, sizeof(INPUT));
    Settle(150);
}

// Letters and digits by their virtual keys (letters unshifted).
inline void TypeText(const char* text)
{
    for (const char* p = text; *p != '\0'; ++p)
        PressKey(static_cast<WORD>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p));
}

}  // namespace containerinput

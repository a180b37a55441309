// qor::SystemKeyEnum: keyboard keys and mouse buttons, numbered like the Windows virtual-key codes on
// every platform, with the name of each value. Key queries take the value; the system module's
// input simulation accepts the names.
#ifndef QOR_API_SYSTEM_KEYS_H
#define QOR_API_SYSTEM_KEYS_H

#include "qor_hashmap.h"
#include "qor_string.h"

#include <cstdint>

// The named values: (value, enumerator suffix, name). Values 0 to 254 not listed here, and every
// value above 254, have no name. 42 and 44 share the name "Print".
#define QOR_SYSTEM_KEYS(X) \
    X(0, NONE, "None") \
    X(1, L_BUTTON, "LButton") \
    X(2, R_BUTTON, "RButton") \
    X(3, CANCEL, "Cancel") \
    X(4, M_BUTTON, "MButton") \
    X(5, X_BUTTON1, "XButton1") \
    X(6, X_BUTTON2, "XButton2") \
    X(8, BACK, "Back") \
    X(9, TAB, "Tab") \
    X(12, CLEAR, "Clear") \
    X(13, RETURN, "Return") \
    X(16, SHIFT, "Shift") \
    X(17, CONTROL, "Control") \
    X(18, MENU, "Menu") \
    X(19, PAUSE, "Pause") \
    X(20, CAPITAL, "Capital") \
    X(21, HANGUL, "Hangul") \
    X(22, IME_ON, "ImeOn") \
    X(23, JUNJA, "Junja") \
    X(24, FINAL, "Final") \
    X(25, KANJI, "Kanji") \
    X(26, IME_OFF, "ImeOff") \
    X(27, ESCAPE, "Escape") \
    X(28, CONVERT, "Convert") \
    X(29, NON_CONVERT, "NonConvert") \
    X(30, ACCEPT, "Accept") \
    X(31, MODE_CHANGE, "ModeChange") \
    X(32, SPACE, "Space") \
    X(33, PRIOR, "Prior") \
    X(34, NEXT, "Next") \
    X(35, END, "End") \
    X(36, HOME, "Home") \
    X(37, LEFT, "Left") \
    X(38, UP, "Up") \
    X(39, RIGHT, "Right") \
    X(40, DOWN, "Down") \
    X(41, SELECT, "Select") \
    X(42, PRINT, "Print") \
    X(43, EXECUTE, "Execute") \
    X(44, SNAPSHOT, "Print") \
    X(45, INSERT, "Insert") \
    X(46, DELETE, "Delete") \
    X(47, HELP, "Help") \
    X(48, 0, "0") \
    X(49, 1, "1") \
    X(50, 2, "2") \
    X(51, 3, "3") \
    X(52, 4, "4") \
    X(53, 5, "5") \
    X(54, 6, "6") \
    X(55, 7, "7") \
    X(56, 8, "8") \
    X(57, 9, "9") \
    X(65, A, "A") \
    X(66, B, "B") \
    X(67, C, "C") \
    X(68, D, "D") \
    X(69, E, "E") \
    X(70, F, "F") \
    X(71, G, "G") \
    X(72, H, "H") \
    X(73, I, "I") \
    X(74, J, "J") \
    X(75, K, "K") \
    X(76, L, "L") \
    X(77, M, "M") \
    X(78, N, "N") \
    X(79, O, "O") \
    X(80, P, "P") \
    X(81, Q, "Q") \
    X(82, R, "R") \
    X(83, S, "S") \
    X(84, T, "T") \
    X(85, U, "U") \
    X(86, V, "V") \
    X(87, W, "W") \
    X(88, X, "X") \
    X(89, Y, "Y") \
    X(90, Z, "Z") \
    X(91, L_WIN, "LWin") \
    X(92, R_WIN, "RWin") \
    X(93, APPS, "Apps") \
    X(95, SLEEP, "Sleep") \
    X(96, NUMPAD0, "Numpad0") \
    X(97, NUMPAD1, "Numpad1") \
    X(98, NUMPAD2, "Numpad2") \
    X(99, NUMPAD3, "Numpad3") \
    X(100, NUMPAD4, "Numpad4") \
    X(101, NUMPAD5, "Numpad5") \
    X(102, NUMPAD6, "Numpad6") \
    X(103, NUMPAD7, "Numpad7") \
    X(104, NUMPAD8, "Numpad8") \
    X(105, NUMPAD9, "Numpad9") \
    X(106, MULTIPLY, "Multiply") \
    X(107, ADD, "Add") \
    X(108, SEPARATOR, "Separator") \
    X(109, SUBTRACT, "Subtract") \
    X(110, DECIMAL, "Decimal") \
    X(111, DIVIDE, "Divide") \
    X(112, F1, "F1") \
    X(113, F2, "F2") \
    X(114, F3, "F3") \
    X(115, F4, "F4") \
    X(116, F5, "F5") \
    X(117, F6, "F6") \
    X(118, F7, "F7") \
    X(119, F8, "F8") \
    X(120, F9, "F9") \
    X(121, F10, "F10") \
    X(122, F11, "F11") \
    X(123, F12, "F12") \
    X(124, F13, "F13") \
    X(125, F14, "F14") \
    X(126, F15, "F15") \
    X(127, F16, "F16") \
    X(128, F17, "F17") \
    X(129, F18, "F18") \
    X(130, F19, "F19") \
    X(131, F20, "F20") \
    X(132, F21, "F21") \
    X(133, F22, "F22") \
    X(134, F23, "F23") \
    X(135, F24, "F24") \
    X(136, NAVIGATION_VIEW, "NavigationView") \
    X(137, NAVIGATION_MENU, "NavigationMenu") \
    X(138, NAVIGATION_UP, "NavigationUp") \
    X(139, NAVIGATION_DOWN, "NavigationDown") \
    X(140, NAVIGATION_LEFT, "NavigationLeft") \
    X(141, NAVIGATION_RIGHT, "NavigationRight") \
    X(142, NAVIGATION_ACCEPT, "NavigationAccept") \
    X(143, NAVIGATION_CANCEL, "NavigationCancel") \
    X(144, NUM_LOCK, "NumLock") \
    X(145, SCROLL, "Scroll") \
    X(146, FJ_JISHO, "FjJisho") \
    X(147, FJ_MASSHOU, "FjMasshou") \
    X(148, FJ_TOUROKU, "FjTouroku") \
    X(149, FJ_LOYA, "FjLoya") \
    X(150, FJ_ROYA, "FjRoya") \
    X(160, L_SHIFT, "LShift") \
    X(161, R_SHIFT, "RShift") \
    X(162, L_CONTROL, "LControl") \
    X(163, R_CONTROL, "RControl") \
    X(164, L_MENU, "LMenu") \
    X(165, R_MENU, "RMenu") \
    X(166, BROWSER_BACK, "BrowserBack") \
    X(167, BROWSER_FORWARD, "BrowserForward") \
    X(168, BROWSER_REFRESH, "BrowserRefresh") \
    X(169, BROWSER_STOP, "BrowserStop") \
    X(170, BROWSER_SEARCH, "BrowserSearch") \
    X(171, BROWSER_FAVORITES, "BrowserFavorites") \
    X(172, BROWSER_HOME, "BrowserHome") \
    X(173, VOLUME_MUTE, "VolumeMute") \
    X(174, VOLUME_DOWN, "VolumeDown") \
    X(175, VOLUME_UP, "VolumeUp") \
    X(176, MEDIA_NEXT_TRACK, "MediaNextTrack") \
    X(177, MEDIA_PREV_TRACK, "MediaPrevTrack") \
    X(178, MEDIA_STOP, "MediaStop") \
    X(179, MEDIA_PLAY_PAUSE, "MediaPlayPause") \
    X(180, LAUNCH_MAIL, "LaunchMail") \
    X(181, LAUNCH_MEDIA_SELECT, "LaunchMediaSelect") \
    X(182, LAUNCH_APP1, "LaunchApp1") \
    X(183, LAUNCH_APP2, "LaunchApp2") \
    X(186, OEM1, "Oem1") \
    X(187, OEM_PLUS, "OemPlus") \
    X(188, OEM_COMMA, "OemComma") \
    X(189, OEM_MINUS, "OemMinus") \
    X(190, OEM_PERIOD, "OemPeriod") \
    X(191, OEM2, "Oem2") \
    X(192, OEM3, "Oem3") \
    X(195, GAMEPAD_A, "GamepadA") \
    X(196, GAMEPAD_B, "GamepadB") \
    X(197, GAMEPAD_X, "GamepadX") \
    X(198, GAMEPAD_Y, "GamepadY") \
    X(199, GAMEPAD_RIGHT_SHOULDER, "GamepadRightShoulder") \
    X(200, GAMEPAD_LEFT_SHOULDER, "GamepadLeftShoulder") \
    X(201, GAMEPAD_LEFT_TRIGGER, "GamepadLeftTrigger") \
    X(202, GAMEPAD_TRIGGER, "GamepadTrigger") \
    X(203, GAMEPAD_DPAD_UP, "GamepadDpadUp") \
    X(204, GAMEPAD_DPAD_DOWN, "GamepadDpadDown") \
    X(205, GAMEPAD_DPAD_LEFT, "GamepadDpadLeft") \
    X(206, GAMEPAD_DPAD_RIGHT, "GamepadDpadRight") \
    X(207, GAMEPAD_MENU, "GamepadMenu") \
    X(208, GAMEPAD_VIEW, "GamepadView") \
    X(209, GAMEPAD_LEFT_THUMBSTICK_BUTTON, "GamepadLeftThumbstickButton") \
    X(210, GAMEPAD_RIGHT_THUMBSTICK_BUTTON, "GamepadRightThumbstickButton") \
    X(211, GAMEPAD_LEFT_THUMBSTICK_UP, "GamepadLeftThumbstickUp") \
    X(212, GAMEPAD_LEFT_THUMBSTICK_DOWN, "GamepadLeftThumbstickDown") \
    X(213, GAMEPAD_LEFT_THUMBSTICK_RIGHT, "GamepadLeftThumbstickRight") \
    X(214, GAMEPAD_LEFT_THUMBSTICK_LEFT, "GamepadLeftThumbstickLeft") \
    X(215, GAMEPAD_RIGHT_THUMBSTICK_UP, "GamepadRightThumbstickUp") \
    X(216, GAMEPAD_RIGHT_THUMBSTICK_DOWN, "GamepadRightThumbstickDown") \
    X(217, GAMEPAD_RIGHT_THUMBSTICK_RIGHT, "GamepadRightThumbstickRight") \
    X(218, GAMEPAD_RIGHT_THUMBSTICK_LEFT, "GamepadRightThumbstickLeft") \
    X(219, OEM4, "Oem4") \
    X(220, OEM5, "Oem5") \
    X(221, OEM6, "Oem6") \
    X(222, OEM7, "Oem7") \
    X(223, OEM8, "Oem8") \
    X(225, OEM_AX, "OemAx") \
    X(226, OEM102, "Oem102") \
    X(227, ICO_HELP, "IcoHelp") \
    X(228, ICO00, "Ico00") \
    X(229, PROCESSKEY, "Processkey") \
    X(230, ICO_CLEAR, "IcoClear") \
    X(231, KEY_PACKET, "KeyPacket") \
    X(233, OEM_RESET, "OemReset") \
    X(234, OEM_JUMP, "OemJump") \
    X(235, OEM_PA1, "OemPa1") \
    X(236, OEM_PA2, "OemPa2") \
    X(237, OEM_PA3, "OemPa3") \
    X(238, OEM_WSCTRL, "OemWsctrl") \
    X(239, OEM_CUSEL, "OemCusel") \
    X(240, OEM_ATTN, "OemAttn") \
    X(241, OEM_FINISH, "OemFinish") \
    X(242, OEM_COPY, "OemCopy") \
    X(243, OEM_AUTO, "OemAuto") \
    X(244, OEM_ENLW, "OemEnlw") \
    X(245, OEM_BACKTAB, "OemBacktab") \
    X(246, ATTN, "Attn") \
    X(247, CRSEL, "Crsel") \
    X(248, EXSEL, "Exsel") \
    X(249, EREOF, "Ereof") \
    X(250, PLAY, "Play") \
    X(251, ZOOM, "Zoom") \
    X(252, NONAME, "Noname") \
    X(253, PA1, "Pa1") \
    X(254, OEM_CLEAR, "OemClear")

namespace qor {

#define QOR_SYSTEM_KEY_ENUMERATOR(value, identifier, name) SYSTEM_KEY_##identifier = value,
enum SystemKeyEnum : uint32_t { QOR_SYSTEM_KEYS(QOR_SYSTEM_KEY_ENUMERATOR) };
#undef QOR_SYSTEM_KEY_ENUMERATOR

// One past the largest named value.
constexpr uint32_t SYSTEM_KEY_VALUE_COUNT = 255;

} // namespace qor

// The value's name, a constant text that lives for the whole run; "Unknown" for a value without one.
// Never null.
const char* qor_getSystemKeyString(qor::SystemKeyEnum key);

// Adds every name with its value to the map, in ascending order of value; a name already in the
// map keeps its value ("Print" therefore stands for 42). The map is not cleared first.
void qor_getSystemKeyStrings(qor::HashMap<qor::String, qor::SystemKeyEnum>& keyStrings);

#endif

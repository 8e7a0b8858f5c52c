#pragma once
// Ids of the serial line's resources: the port's messages, the interface dialog and the
// trace window.

namespace ids {

// Port messages. The open failure is the general text, then a blank line and one of the
// reasons, each formatted with the device's name (where there is none, the port layer's
// own sentence: a port in use by another line, the advice for a missing permission).
inline constexpr unsigned kIdsPortOpenFailed = 31303;
inline constexpr unsigned kIdsLineErrorCaption = 31305;
inline constexpr unsigned kIdsPortGone = 31306;
inline constexpr unsigned kIdsPortReasonMissing = 31307;
// The same, naming the program that holds it (the device, then the program and its id).
inline constexpr unsigned kIdsPortReasonInUseBy = 31312;
inline constexpr unsigned kIdsPortReasonNotSerial = 31310;
inline constexpr unsigned kIdsPortReasonNoDevice = 31311;
// The device opened but refused 9600 8N1 (the device, then the system's reason).
inline constexpr unsigned kIdsPortReasonSettingsRefused = 31313;

// Trace window.
inline constexpr unsigned kIdsTraceTitle = 31300;
inline constexpr unsigned kIdsTraceClear = 31301;
inline constexpr unsigned kIdsTraceHide = 31302;
// Its controls: the two buttons and the frame around them, the framed child with the
// receive channel, and the channel's list.
inline constexpr unsigned kIdcTraceHide = 17217;
inline constexpr unsigned kIdcTraceClear = 17218;
inline constexpr unsigned kIdcTraceButtonGroup = 17220;
inline constexpr unsigned kIdcTraceFrame = 13106;
inline constexpr unsigned kIdcTraceList = 17219;

// Interface dialog: COM1 to COM4 as one radio group, the device each leads to, and
// whether the port's errors are shown.
inline constexpr unsigned kIddInterface = 101;
inline constexpr unsigned kIdcCom1 = 105;        // to 108 for COM4
inline constexpr unsigned kIdcComDevice1 = 111;  // to 114 for COM4
inline constexpr unsigned kIdcShowErrors = 170;

}  // namespace ids

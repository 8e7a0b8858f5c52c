#pragma once
// Debug trace lines of the controller line, kept in one place so the line and its
// tests write and expect the same texts.

#include <string_view>

namespace protocol::trace {

inline constexpr std::string_view kSendClearsBuffer = "JB_V24::SendMessage(): Set buffer size to zero\n";
inline constexpr std::string_view kChunkBegin = "[ ";
inline constexpr std::string_view kChunkEnd = "]\n";
inline constexpr std::string_view kFrameFound = "JB_V24::CommEvent(): RDB found\n";
// printf format; the argument is the notify window's handle.
inline constexpr const char* kNowPostingFormat = "JB_V24::CommEvent(): Now posting to m_hwndNotifyWnd = %x\n";
inline constexpr std::string_view kFrameErrorFound = "JB_V24::CommEvent(): RDB error found\n";
inline constexpr std::string_view kIllegalLength =
    "JB_V24::CheckV24Data(): Illegal cmd length, set buffer size to zero\n";
inline constexpr std::string_view kTimeout = "JB_V24::OnTimer(): Timeout, set buffer size to zero\n";
inline constexpr std::string_view kOnDestroy = "JB_V24::OnDestroy\n";
inline constexpr std::string_view kOnDestroyFinished = "JB_V24::OnDestroy finished\n";
inline constexpr std::string_view kPostNcDestroy = "JB_V24::PostNcDestroy\n";

}  // namespace protocol::trace

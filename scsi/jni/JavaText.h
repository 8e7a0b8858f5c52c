#pragma once

#include <jni.h>

#include <string_view>

namespace quillet {

// A Java string of the bytes up to the first zero byte, each byte read as the character
// of the same number (ISO 8859-1), so any byte the device sends arrives unchanged. Null
// when the string cannot be created; the Java exception then stays pending.
jstring newJavaText(JNIEnv* env, std::string_view bytes);

}  // namespace quillet

#pragma once

#include <jni.h>

#include <string_view>

namespace quillet {

// Sets the fields of one record object by name and type descriptor. Every setter returns
// false when the field is missing (its Java exception stays pending) or the value cannot
// be made.
class JavaRecordFields {
public:
    JavaRecordFields(JNIEnv* env, jclass recordClass, jobject record);

    bool setInt(const char* name, jint value);
    bool setByte(const char* name, jbyte value);
    // Stores the bytes as a Java string (see newJavaText).
    bool setText(const char* name, std::string_view bytes);
    // The byte array the field holds; null when the field is missing or holds null.
    jbyteArray byteArray(const char* name);

private:
    jfieldID field(const char* name, const char* descriptor);

    JNIEnv* env_;
    jclass class_;
    jobject record_;
};

}  // namespace quillet

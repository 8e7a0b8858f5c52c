#pragma once

#include <jni.h>

#include <cstdint>

namespace quillet {

// The elements of a Java byte array, held until destruction and then released: copied
// back to the Java array when `copyBack` is set, dropped otherwise.
class ByteArrayElements {
public:
    ByteArrayElements(JNIEnv* env, jbyteArray array, bool copyBack);
    ~ByteArrayElements();
    ByteArrayElements(const ByteArrayElements&) = delete;
    ByteArrayElements& operator=(const ByteArrayElements&) = delete;

    // False when the elements could not be obtained.
    bool valid() const { return elements_ != nullptr; }
    std::uint8_t* data() const { return reinterpret_cast<std::uint8_t*>(elements_); }

private:
    JNIEnv* env_;
    jbyteArray array_;
    jbyte* elements_;
    bool copyBack_;
};

}  // namespace quillet

#pragma once

#include <jni.h>

#include <optional>

namespace quillet {

// A record class supplied by the Java program, looked up by name on every call together
// with its constructor without arguments. Holds a local reference to the class until
// destroyed.
class JavaRecordClass {
public:
    // Nothing when the class or its constructor is missing; the Java exception of the
    // failed lookup stays pending for the caller.
    static std::optional<JavaRecordClass> find(JNIEnv* env, const char* name);

    JavaRecordClass(JavaRecordClass&& other) noexcept;
    JavaRecordClass& operator=(JavaRecordClass&&) = delete;
    JavaRecordClass(const JavaRecordClass&) = delete;
    ~JavaRecordClass();

    jclass get() const { return class_; }
    // A new object made by the constructor; null on failure.
    jobject newObject() const;

private:
    JavaRecordClass(JNIEnv* env, jclass recordClass, jmethodID constructor);

    JNIEnv* env_;
    jclass class_;
    jmethodID constructor_;
};

}  // namespace quillet

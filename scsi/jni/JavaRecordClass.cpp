/*
 * Finds a Java class with its no-argument constructor, owns the class's local reference and makes
 * new instances from it.
 */
#include "jni/JavaRecordClass.h"

namespace quillet {

JavaRecordClass::JavaRecordClass(JNIEnv* env, jclass recordClass, jmethodID constructor)
    : env_(env), class_(recordClass), constructor_(constructor) {}

JavaRecordClass::JavaRecordClass(JavaRecordClass&& other) noexcept
    : env_(other.env_), class_(other.class_), constructor_(other.constructor_) {
    // Clearing the moved-from class keeps its destructor from deleting the same reference a second
    // time.
    other.class_ = nullptr;
}

JavaRecordClass::~JavaRecordClass() {
    if (class_ != nullptr) env_->DeleteLocalRef(class_);
}

std::optional<JavaRecordClass> JavaRecordClass::find(JNIEnv* env, const char* name) {
    jclass recordClass = env->FindClass(name);
    if (recordClass == nullptr) return std::nullopt;
    // "()V" names the constructor that takes no arguments.
    jmethodID constructor = env->GetMethodID(recordClass, "<init>", "()V");
    if (constructor == nullptr) {
        // No JavaRecordClass owns the reference yet, so it is freed here before returning nothing.
        env->DeleteLocalRef(recordClass);
        return std::nullopt;
    }
    return JavaRecordClass(env, recordClass, constructor);
}

// Null with a pending Java exception when construction fails.
jobject JavaRecordClass::newObject() const { return env_->NewObject(class_, constructor_); }

}  // namespace quillet

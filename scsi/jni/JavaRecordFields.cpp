/*
 * Looks the fields of one record object up by name and JNI type descriptor on each access and sets
 * or reads them; it owns neither the class nor the record reference, which must outlive it.
 */
#include "jni/JavaRecordFields.h"

#include "jni/JavaText.h"

namespace quillet {

JavaRecordFields::JavaRecordFields(JNIEnv* env, jclass recordClass, jobject record)
    : env_(env), class_(recordClass), record_(record) {}

// Null when the field is missing; the NoSuchFieldError then stays pending.
jfieldID JavaRecordFields::field(const char* name, const char* descriptor) {
    return env_->GetFieldID(class_, name, descriptor);
}

bool JavaRecordFields::setInt(const char* name, jint value) {
    jfieldID id = field(name, "I");
    if (id == nullptr) return false;
    env_->SetIntField(record_, id, value);
    return true;
}

bool JavaRecordFields::setByte(const char* name, jbyte value) {
    jfieldID id = field(name, "B");
    if (id == nullptr) return false;
    env_->SetByteField(record_, id, value);
    return true;
}

bool JavaRecordFields::setText(const char* name, std::string_view bytes) {
    jfieldID id = field(name, "Ljava/lang/String;");
    if (id == nullptr) return false;
    // Bytes after the first zero byte are not part of the Java string.
    jstring text = newJavaText(env_, bytes);
    if (text == nullptr) return false;
    env_->SetObjectField(record_, id, text);
    // The field keeps the string reachable, so the local reference is freed at once and repeated
    // calls do not pile up local references.
    env_->DeleteLocalRef(text);
    return true;
}

jbyteArray JavaRecordFields::byteArray(const char* name) {
    jfieldID id = field(name, "[B");
    if (id == nullptr) return nullptr;
    // The returned local reference belongs to the caller, who must delete it.
    return static_cast<jbyteArray>(env_->GetObjectField(record_, id));
}

}  // namespace quillet

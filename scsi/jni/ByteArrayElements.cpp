/*
 * Holds a Java byte array's elements for the object's lifetime and releases them on destruction.
 */
#include "jni/ByteArrayElements.h"

namespace quillet {

ByteArrayElements::ByteArrayElements(JNIEnv* env, jbyteArray array, bool copyBack)
    : env_(env), array_(array), elements_(env->GetByteArrayElements(array, nullptr)), copyBack_(copyBack) {}

ByteArrayElements::~ByteArrayElements() {
    // Mode 0 copies changes back and frees the elements; JNI_ABORT frees them without copying
    // back.
    if (elements_ != nullptr) env_->ReleaseByteArrayElements(array_, elements_, copyBack_ ? 0 : JNI_ABORT);
}

}  // namespace quillet

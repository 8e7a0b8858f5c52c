/*
 * Makes Java strings from raw bytes, one Latin-1 character per byte.
 */
#include "jni/JavaText.h"

#include <vector>

namespace quillet {

jstring newJavaText(JNIEnv* env, std::string_view bytes) {
    std::vector<jchar> characters;
    for (char byte : bytes) {
        if (byte == '\0') break;
        // Going through unsigned char turns 0xE9 into U+00E9 rather than a sign-extended value.
        characters.push_back(static_cast<jchar>(static_cast<unsigned char>(byte)));
    }
    // A non-null pointer is passed even for no characters, since data() of an empty vector may be
    // null.
    static const jchar kNoCharacters[1] = {};
    return env->NewString(characters.empty() ? kNoCharacters : characters.data(),
                          static_cast<jsize>(characters.size()));
}

}  // namespace quillet

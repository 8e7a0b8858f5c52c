// The functions the Java class scsi.ScsiPassThrough calls. Each opens the host
// afresh, does its work and hands back new Java objects; failures come back as null,
// false or 1603 and never as a Java exception raised here.

#include "scsi_ScsiPassThrough.h"

#include "host/DebugOutput.h"
#include "host/OpenScsiHost.h"
#include "jni/ByteArrayElements.h"
#include "jni/JavaRecordClass.h"
#include "jni/JavaRecordFields.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

using namespace quillet;

// Install and Uninstall answer 0 on success and 1603 on any failure.
constexpr jint kInstallSucceeded = 0;
constexpr jint kInstallFailed = 1603;
// Adapter status in a status record: 0 when the command reached the device, 1 when it was not
// executed.
constexpr jbyte kAdapterStatusExecuted = 0;
constexpr jbyte kAdapterStatusNotExecuted = 1;

// A C++ exception must not cross into the Java virtual machine; one that escapes the work
// of a call (only running out of memory can raise one) ends the call with its failure
// result.
template <typename Result, typename Work>
Result guarded(Result failure, Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return failure;
    }
}

template <std::size_t Width>
std::string_view textOf(const std::array<char, Width>& text) {
    // The view spans the whole array, zeros included; newJavaText stops at the first zero, so a
    // vendor field of "ABC" and five zeros becomes "ABC".
    return std::string_view(text.data(), text.size());
}

// Bytes above 127 become negative Java bytes: 0x80 comes out as -128.
jbyte javaByte(std::uint8_t value) { return static_cast<jbyte>(value); }

bool fillDeviceRecord(JNIEnv* env, jclass recordClass, jobject record, const DeviceRecord& device) {
    JavaRecordFields fields(env, recordClass, record);
    // The && chain sets fields in this order and stops at the first failure, leaving its Java
    // exception pending and later fields unset.
    return fields.setInt("nBus", device.bus) && fields.setInt("nTargetId", device.targetId) &&
           fields.setInt("nLun", device.lun) && fields.setInt("nType", device.type) &&
           fields.setText("sVendorId", textOf(device.vendorId)) &&
           fields.setText("sProductId", textOf(device.productId)) &&
           fields.setText("sRevisionLevel", textOf(device.revisionLevel));
}

// Copies the first 18 sense bytes, or as many as the record's array holds.
bool copySenseData(JNIEnv* env, JavaRecordFields& fields, const PassThroughResult& result) {
    // A missing field or a field holding null gives false, and no sense bytes are copied.
    jbyteArray senseArray = fields.byteArray("byteSenseData");
    if (senseArray == nullptr) return false;
    // Copies the smaller of the array length and 18: a 32-byte array gets 18 bytes, an 8-byte
    // array only the first 8.
    auto length = std::min<jsize>(env->GetArrayLength(senseArray), static_cast<jsize>(kSenseDataLength));
    env->SetByteArrayRegion(senseArray, 0, length, reinterpret_cast<const jbyte*>(result.sense.data()));
    // The record still holds the array; only this local reference is dropped.
    env->DeleteLocalRef(senseArray);
    return true;
}

// Sets adapter and SCSI status first, the sense fields only for CHECK CONDITION, and the transfer
// count last.
bool fillExecutedStatus(JNIEnv* env, JavaRecordFields& fields, const PassThroughResult& result) {
    if (!fields.setByte("byteAdapterStatus", kAdapterStatusExecuted) ||
        !fields.setByte("byteScsiStatus", javaByte(result.scsiStatus))) {
        return false;
    }
    // Fixed-format sense keeps the sense key in the low four bits of byte 2 (0x25 gives key 5),
    // the additional sense code in byte 12 and its qualifier in byte 13.
    if (result.scsiStatus == kScsiStatusCheckCondition &&
        !(fields.setByte("byteSenseKey", javaByte(static_cast<std::uint8_t>(result.sense[2] & 0x0F))) &&
          fields.setByte("byteAdditionalSenseCode", javaByte(result.sense[12])) &&
          fields.setByte("byteAdditionalSenseCodeQualifier", javaByte(result.sense[13])) &&
          copySenseData(env, fields, result))) {
        return false;
    }
    return fields.setInt("nDataCount", static_cast<jint>(result.transferred));
}

// Bus, target and lun are numbers from 0: a negative one names no unit. (Formatted with
// snprintf: the standard library's number formatting would add a symbol to the exports.)
bool addressable(jint pathId, jint targetId, jint lun) {
    // Checked before the casts to unsigned in the caller, where -1 would become 4294967295.
    if (pathId >= 0 && targetId >= 0 && lun >= 0) return true;
    // 120 bytes hold the 78 fixed characters, three numbers of up to 11 characters each and the
    // terminator.
    char text[120];
    std::snprintf(text, sizeof text,
                  "bus %d target %d lun %d: bus, target and lun are 0 or more; the command was not sent",
                  static_cast<int>(pathId), static_cast<int>(targetId), static_cast<int>(lun));
    debugOutput(text);
    return false;
}

// The status record of a command: what the device answered, or adapter status 1 with the
// time-out as execution time when the command was not executed.
jobject newStatusRecord(JNIEnv* env, const std::optional<PassThroughResult>& result, jint timeOut) {
    // The class is looked up on every call; when it is missing, its exception stays pending and
    // null is returned.
    auto recordClass = JavaRecordClass::find(env, "scsi/SptStatus");
    if (!recordClass) return nullptr;
    jobject status = recordClass->newObject();
    if (status == nullptr) return nullptr;
    JavaRecordFields fields(env, recordClass->get(), status);
    // A command that was not executed sets only adapter status 1; SCSI status, sense fields and
    // data count keep the values the constructor gave them.
    bool filled = result ? fillExecutedStatus(env, fields, *result)
                         : fields.setByte("byteAdapterStatus", kAdapterStatusNotExecuted);
    // An executed command reports its measured milliseconds; a refused one reports the time-out
    // number unchanged.
    jint executionTime = result ? static_cast<jint>(result->executionMilliseconds) : timeOut;
    if (!filled || !fields.setInt("nExecutionTime", executionTime)) {
        // A partly filled record is dropped, so the caller gets null rather than an incomplete
        // status.
        env->DeleteLocalRef(status);
        return nullptr;
    }
    return status;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_scsi_ScsiPassThrough_QuilletGetAdapterCount(JNIEnv*, jclass) {
    // Any exception gives 0 adapters.
    return guarded<jint>(0, [] { return static_cast<jint>(openScsiHost()->countAdapters()); });
}

JNIEXPORT jobject JNICALL Java_scsi_ScsiPassThrough_QuilletGetAdapterCaps(JNIEnv* env, jclass, jint adapter) {
    return guarded<jobject>(nullptr, [&]() -> jobject {
        // The jint is reinterpreted as unsigned, so -1 arrives as 4294967295.
        auto caps = openScsiHost()->adapterCapabilities(static_cast<std::uint32_t>(adapter));
        // The host is asked first, so no Java class is looked up for an adapter that gives no
        // answer.
        if (!caps) return nullptr;
        auto recordClass = JavaRecordClass::find(env, "scsi/SptAdapterCaps");
        if (!recordClass) return nullptr;
        jobject record = recordClass->newObject();
        if (record == nullptr) return nullptr;
        JavaRecordFields fields(env, recordClass->get(), record);
        if (!fields.setInt("nMaximumTransferLength", static_cast<jint>(caps->maximumTransferLength)) ||
            !fields.setInt("nInitiatorId", caps->initiatorId) || !fields.setText("sDisplayName", caps->displayName)) {
            env->DeleteLocalRef(record);
            return nullptr;
        }
        return record;
    });
}

JNIEXPORT jobjectArray JNICALL Java_scsi_ScsiPassThrough_QuilletEnumDevices(JNIEnv* env, jclass, jint adapter) {
    return guarded<jobjectArray>(nullptr, [&]() -> jobjectArray {
        auto devices = openScsiHost()->devices(static_cast<std::uint32_t>(adapter));
        if (!devices) return nullptr;
        auto recordClass = JavaRecordClass::find(env, "scsi/SptDeviceInfo");
        if (!recordClass) return nullptr;
        // The array starts at full length with null elements and is filled slot by slot.
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(devices->size()), recordClass->get(), nullptr);
        if (array == nullptr) return nullptr;
        for (std::size_t i = 0; i < devices->size(); ++i) {
            jobject record = recordClass->newObject();
            bool filled = record != nullptr && fillDeviceRecord(env, recordClass->get(), record, (*devices)[i]);
            if (filled) env->SetObjectArrayElement(array, static_cast<jsize>(i), record);
            // Each record's local reference is freed inside the loop, so a long device list does
            // not pile up local references; the array keeps the element.
            if (record != nullptr) env->DeleteLocalRef(record);
            // At the first record that cannot be made or filled, the whole array is dropped and
            // null returned.
            if (!filled) {
                env->DeleteLocalRef(array);
                return nullptr;
            }
        }
        return array;
    });
}

JNIEXPORT jobject JNICALL Java_scsi_ScsiPassThrough_QuilletExecuteCommand(JNIEnv* env, jclass, jint adapter,
                                                                          jint pathId, jint targetId, jint lun,
                                                                          jbyteArray cdb, jboolean dataIn,
                                                                          jbyteArray data, jint timeOut) {
    return guarded<jobject>(nullptr, [&]() -> jobject {
        // A null CDB or one longer than 16 bytes gives null instead of a status record.
        if (cdb == nullptr) return nullptr;
        jsize cdbLength = env->GetArrayLength(cdb);
        if (cdbLength > static_cast<jsize>(kMaximumCdbLength)) return nullptr;
        // The CDB is only read, so its elements are released without copying back.
        ByteArrayElements cdbElements(env, cdb, false);
        if (!cdbElements.valid()) return nullptr;
        bool readsData = dataIn == JNI_TRUE;
        // A null or empty data array sends the command with no buffer and length 0.
        jsize dataLength = data == nullptr ? 0 : env->GetArrayLength(data);
        std::optional<ByteArrayElements> dataElements;
        if (dataLength > 0) {
            // Only a data-in command copies the buffer back into the Java array, when the elements
            // are released as the lambda returns.
            dataElements.emplace(env, data, readsData);
            if (!dataElements->valid()) return nullptr;
        }

        // Checked after both arrays are obtained; a bad address still gives a status record with
        // adapter status 1, unlike a bad CDB.
        if (!addressable(pathId, targetId, lun)) return newStatusRecord(env, std::nullopt, timeOut);

        PassThroughRequest request;
        request.adapter = static_cast<std::uint32_t>(adapter);
        request.pathId = static_cast<std::uint32_t>(pathId);
        request.targetId = static_cast<std::uint32_t>(targetId);
        request.lun = static_cast<std::uint32_t>(lun);
        // The span points into elements that stay valid until this lambda returns.
        request.cdb = std::span<const std::uint8_t>(cdbElements.data(), static_cast<std::size_t>(cdbLength));
        request.dataIn = readsData;
        request.data = dataElements ? dataElements->data() : nullptr;
        request.dataLength = static_cast<std::uint32_t>(dataLength);
        // The jint is reinterpreted as unsigned, so a negative time-out becomes a very large
        // number of seconds.
        request.timeOutSeconds = static_cast<std::uint32_t>(timeOut);
        // The temporary host lives until the end of this full expression, through execute and the
        // building of the status record.
        return newStatusRecord(env, openScsiHost()->execute(request), timeOut);
    });
}

JNIEXPORT jboolean JNICALL Java_scsi_ScsiPassThrough_QuilletRescanBus(JNIEnv*, jclass, jint adapter) {
    return guarded<jboolean>(JNI_FALSE, [&]() -> jboolean {
        return openScsiHost()->rescanBus(static_cast<std::uint32_t>(adapter)) ? jboolean{JNI_TRUE}
                                                                              : jboolean{JNI_FALSE};
    });
}

JNIEXPORT jint JNICALL Java_scsi_ScsiPassThrough_Install(JNIEnv*, jclass) {
    // The host's true or false becomes 0 or 1603.
    return guarded<jint>(kInstallFailed, [] { return openScsiHost()->install() ? kInstallSucceeded : kInstallFailed; });
}

JNIEXPORT jint JNICALL Java_scsi_ScsiPassThrough_Uninstall(JNIEnv*, jclass) {
    return guarded<jint>(kInstallFailed,
                         [] { return openScsiHost()->uninstall() ? kInstallSucceeded : kInstallFailed; });
}

}  // extern "C"

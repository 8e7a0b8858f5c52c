package scsi;

/** Outcome of one command, filled by the native library. */
public class SptStatus {
    /** Length of fixed-format sense data the library fills. */
    public static final int SENSE_LENGTH = 18;

    /** 0: the command reached the device; 1: it was not executed. */
    public byte byteAdapterStatus;
    /** SCSI status byte (2 = CHECK CONDITION). */
    public byte byteScsiStatus;
    /** Sense key, set with CHECK CONDITION only. */
    public byte byteSenseKey;
    /** Additional sense code, set with CHECK CONDITION only. */
    public byte byteAdditionalSenseCode;
    /** Additional sense code qualifier, set with CHECK CONDITION only. */
    public byte byteAdditionalSenseCodeQualifier;
    /** Fixed-format sense data, filled with CHECK CONDITION only. */
    public byte[] byteSenseData = new byte[SENSE_LENGTH];
    /** Number of data bytes transferred. */
    public int nDataCount;
    /** Time the request took in milliseconds; the time-out when it was not executed. */
    public int nExecutionTime;

    public SptStatus() {}

    @Override
    public String toString() {
        var text = new StringBuilder(String.format("adapter status %d, SCSI status 0x%02X, %d bytes, %d ms",
            byteAdapterStatus, byteScsiStatus & 0xFF, nDataCount, nExecutionTime));
        if (byteScsiStatus == 2) {
            text.append(String.format(", sense key 0x%X, ASC 0x%02X, ASCQ 0x%02X", byteSenseKey & 0xFF,
                byteAdditionalSenseCode & 0xFF, byteAdditionalSenseCodeQualifier & 0xFF));
        }
        return text.toString();
    }
}

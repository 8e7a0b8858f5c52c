package scsi;

/** A Java program's status record whose constructor leaves no sense array. */
public class SptStatus {
    public byte byteAdapterStatus;
    public byte byteScsiStatus;
    public byte byteSenseKey;
    public byte byteAdditionalSenseCode;
    public byte byteAdditionalSenseCodeQualifier;
    public byte[] byteSenseData = null;
    public int nDataCount;
    public int nExecutionTime;
}

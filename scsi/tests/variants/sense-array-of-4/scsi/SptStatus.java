package scsi;

/** A Java program's status record whose constructor leaves a sense array of 4 bytes. */
public class SptStatus {
    public byte byteAdapterStatus;
    public byte byteScsiStatus;
    public byte byteSenseKey;
    public byte byteAdditionalSenseCode;
    public byte byteAdditionalSenseCodeQualifier;
    public byte[] byteSenseData = new byte[4];
    public int nDataCount;
    public int nExecutionTime;
}

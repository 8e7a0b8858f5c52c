package scsi;

/** Capabilities of one SCSI adapter, filled by the native library. */
public class SptAdapterCaps {
    /** Largest data transfer in bytes the adapter accepts. */
    public int nMaximumTransferLength;
    /** SCSI id of the adapter itself on its first bus, -1 when unknown. */
    public int nInitiatorId;
    /** Readable name of the adapter. */
    public String sDisplayName;

    public SptAdapterCaps() {}

    @Override
    public String toString() {
        return sDisplayName + " (initiator id " + nInitiatorId + ", maximum transfer "
            + Integer.toUnsignedString(nMaximumTransferLength) + " bytes)";
    }
}

package scsi;

/** One logical unit on an adapter, filled by the native library. */
public class SptDeviceInfo {
    /** Index of the bus in the adapter's list of buses (the path id of commands). */
    public int nBus;
    public int nTargetId;
    public int nLun;
    /** Peripheral device type, the low five bits of the first inquiry byte. */
    public int nType;
    /** Vendor identification as the device reports it, up to 8 characters. */
    public String sVendorId;
    /** Product identification, up to 16 characters. */
    public String sProductId;
    /** Product revision level, up to 4 characters. */
    public String sRevisionLevel;

    public SptDeviceInfo() {}

    @Override
    public String toString() {
        return String.format("bus %d target %d lun %d type %d: %s %s %s", nBus, nTargetId, nLun, nType, sVendorId,
            sProductId, sRevisionLevel);
    }
}

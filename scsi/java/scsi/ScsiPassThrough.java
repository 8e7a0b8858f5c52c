package scsi;

/**
 * SCSI pass-through to the host's SCSI adapters, through the native library Quillet.
 *
 * <p>Failures come back as {@code null}, {@code false} or the code {@link #INSTALL_FAILED};
 * no call throws. Every call opens and closes what it needs, so calls may come from any
 * thread in any order.
 */
public final class ScsiPassThrough {
    /** Result of {@link #Install} and {@link #Uninstall} on failure. */
    public static final int INSTALL_FAILED = 1603;

    static {
        NativeLibrary.load();
    }

    private ScsiPassThrough() {}

    /** Number of adapters numbered consecutively from 0. */
    public static native int QuilletGetAdapterCount();

    /** Capabilities of adapter {@code adapter}, or null when it cannot be queried. */
    public static native SptAdapterCaps QuilletGetAdapterCaps(int adapter);

    /** Devices on the adapter (empty when there are none), or null on failure. */
    public static native SptDeviceInfo[] QuilletEnumDevices(int adapter);

    /**
     * Executes one command block of at most 16 bytes. With {@code dataIn} the bytes read
     * from the device land in {@code data}; otherwise {@code data} (which may be null) is
     * sent and left unchanged. Returns null when the call itself fails; a command that was
     * not executed is a status with {@code byteAdapterStatus} 1.
     */
    public static native SptStatus QuilletExecuteCommand(
        int adapter, int pathId, int targetId, int lun, byte[] cdb, boolean dataIn, byte[] data, int timeOutSeconds);

    /** Asks the adapter to rescan its buses; true when the request was accepted. */
    public static native boolean QuilletRescanBus(int adapter);

    /** Adds the library's folder to the system search path: 0, or 1603 on failure. */
    public static native int Install();

    /** Removes the library's folder from the system search path: 0, or 1603 on failure. */
    public static native int Uninstall();
}

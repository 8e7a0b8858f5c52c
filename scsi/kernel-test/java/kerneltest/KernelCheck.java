package kerneltest;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Optional;
import java.util.OptionalLong;
import java.util.Random;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;
import scsi.ScsiPassThrough;
import scsi.SptAdapterCaps;
import scsi.SptDeviceInfo;
import scsi.SptStatus;

/**
 * Quillet through its Java API against the guest kernel's SCSI stack, checked against what
 * sysfs and the simulated devices of scsi_debug say. Prints one line per check and ends with
 * status 0 when all passed.
 *
 * <pre>
 * root MODULE_FOLDER LIBRARY_FOLDER   the configurations of scsi_debug in turn, as root; leaves the changer loaded
 * unprivileged                        as a user without access to the sg nodes, on the changer
 * </pre>
 */
public final class KernelCheck {
    private static final int TIME_OUT = 10;
    private static final byte CHECK_CONDITION = 2;
    private static final byte UNIT_ATTENTION = 6;
    private static final byte ILLEGAL_REQUEST = 5;
    private static final byte INVALID_OPCODE = 0x20;
    private static final int BLOCK = 512;

    private final Tally tally = new Tally();
    private final boolean sgReadable;

    private KernelCheck(boolean sgReadable) {
        this.sgReadable = sgReadable;
    }

    public static void main(String[] args) throws Exception {
        KernelCheck check = new KernelCheck(args[0].equals("root"));
        switch (args[0]) {
            case "root" -> check.asRoot(new ScsiDebug(Path.of(args[1])), Path.of(args[2]));
            case "unprivileged" -> check.unprivileged();
            default -> throw new IllegalArgumentException(args[0]);
        }
        System.out.println(check.tally.failures() == 0 ? "all checks passed" : check.tally.failures() + " check(s) failed");
        System.exit(check.tally.failures() == 0 ? 0 : 1);
    }

    private void asRoot(ScsiDebug scsiDebug, Path libraryFolder) throws Exception {
        section("two hosts of disks: 3 targets with 2 LUNs each");
        scsiDebug.load("add_host=2", "num_tgts=3", "max_luns=2");
        tally.part("adapters", this::adapters);
        // Counted once the library is loaded: what the Java machine holds open stays so.
        int descriptorsBefore = openDescriptors();
        for (int adapter = 0; adapter < Sysfs.hosts().size(); adapter++) {
            for (Sysfs.Unit unit : Sysfs.units(Sysfs.hosts().get(adapter))) {
                int onAdapter = adapter;
                tally.part(unit.toString(), () -> disk(onAdapter, unit));
            }
        }
        tally.part("addresses", this::addressesThatFitNoByte);
        tally.part("missing units", this::missingUnitAndAdapter);
        tally.part("time-out", () -> executionTimeAndTimeOut(scsiDebug));
        tally.part("rescan", this::rescanAfterDelete);
        tally.part("install", () -> install(libraryFolder));
        tally.part("threads", this::commandsFromSeveralThreads);
        tally.check(openDescriptors() == descriptorsBefore,
            "every sg node and sysfs file opened was closed (" + openDescriptors() + " descriptors open)");

        section("257 flat-space LUNs, each with its own serial number");
        scsiDebug.load("lun_format=1", "max_luns=257", "uuid_ctl=1", "no_uld=1");
        tally.part("adapters", this::adapters);
        tally.part("wide LUNs", this::wideLuns);

        section("a medium changer answering with descriptor-format sense");
        scsiDebug.load("ptype=8", "dsense=1");
        tally.part("adapters", this::adapters);
        tally.part("changer", this::changer);
    }

    /** Starts a part of the output, with the seconds since the guest booted. */
    private static void section(String title) {
        System.out.println("== " + title + " (at " + Sysfs.text(Path.of("/proc/uptime")).split(" ")[0] + " s)");
    }

    // --- adapters and device lists against sysfs

    private void adapters() {
        List<Integer> hosts = Sysfs.hosts();
        tally.check(ScsiPassThrough.QuilletGetAdapterCount() == hosts.size(), "adapter count " + hosts.size());
        for (int adapter = 0; adapter < hosts.size(); adapter++) {
            int host = hosts.get(adapter);
            SptAdapterCaps caps = ScsiPassThrough.QuilletGetAdapterCaps(adapter);
            if (caps == null) {
                tally.fail("capabilities of adapter " + adapter);
                continue;
            }
            Path folder = Sysfs.hostFolder(host);
            String name = Sysfs.text(folder.resolve("proc_name")) + " on " + deviceParent(folder);
            tally.check(caps.sDisplayName.equals(name), "adapter " + adapter + " named '" + caps.sDisplayName + "'");
            // The midlayer publishes the host's own id only where the driver has one.
            Path thisIdFile = folder.resolve("this_id");
            int thisId = Files.exists(thisIdFile) ? (int) Sysfs.number(thisIdFile) : -1;
            tally.check(caps.nInitiatorId == thisId, "adapter " + adapter + " initiator id " + caps.nInitiatorId);
            long maximum = Integer.toUnsignedLong(caps.nMaximumTransferLength);
            OptionalLong expected = expectedTransferLimit(host);
            tally.check(expected.isPresent() ? maximum == expected.getAsLong() : maximum > 0 && maximum % BLOCK == 0,
                "adapter " + adapter + " maximum transfer " + maximum + " (expected "
                    + (expected.isPresent() ? expected.getAsLong() : "what the sg driver says") + ")");
            deviceList(adapter, host);
        }
    }

    private static String deviceParent(Path hostFolder) {
        try {
            return hostFolder.resolve("device").toRealPath().getParent().getFileName().toString();
        } catch (java.io.IOException e) {
            return "?";
        }
    }

    /**
     * The smallest request queue limit of the host's disks, which sysfs shows; for units without
     * a block device only the sg driver knows it, so nothing is expected for them when the user
     * may open their sg nodes. A user who may not, on a host without disks, gets the sg driver's
     * reserved size per request.
     */
    private OptionalLong expectedTransferLimit(int host) {
        OptionalLong limit = OptionalLong.empty();
        for (Sysfs.Unit unit : Sysfs.units(host)) {
            Optional<Path> block = Sysfs.blockDevice(unit);
            if (block.isEmpty() && sgReadable) {
                return OptionalLong.empty();
            }
            if (block.isPresent()) {
                long unitLimit = Sysfs.number(block.get().resolve("queue/max_sectors_kb")) * 1024;
                limit = OptionalLong.of(Math.min(limit.orElse(Long.MAX_VALUE), unitLimit));
            }
        }
        return limit.isPresent() ? limit
                                 : OptionalLong.of(Sysfs.number(Path.of("/sys/module/sg/parameters/def_reserved_size")));
    }

    private void deviceList(int adapter, int host) {
        SptDeviceInfo[] devices = ScsiPassThrough.QuilletEnumDevices(adapter);
        List<Sysfs.Unit> units = Sysfs.units(host);
        if (devices == null || devices.length != units.size()) {
            tally.fail("adapter " + adapter + " lists " + (devices == null ? "nothing" : devices.length)
                + " devices, sysfs " + units.size());
            return;
        }
        boolean same = true;
        for (int i = 0; i < devices.length; i++) {
            Sysfs.Unit unit = units.get(i);
            byte[] inquiry = Sysfs.bytes(unit.folder().resolve("inquiry"));
            SptDeviceInfo device = devices[i];
            boolean equal = device.nBus == unit.channel() && device.nTargetId == unit.target()
                && device.nLun == unit.lun() && device.nType == (inquiry[0] & 0x1F)
                && device.sVendorId.equals(text(inquiry, 8, 8)) && device.sProductId.equals(text(inquiry, 16, 16))
                && device.sRevisionLevel.equals(text(inquiry, 32, 4));
            if (!equal) {
                tally.fail("adapter " + adapter + " device " + device + " is not " + unit);
                same = false;
            }
        }
        tally.check(same, "adapter " + adapter + ": " + devices.length + " devices as in sysfs");
    }

    /** Inquiry bytes as the library turns them into text: Latin-1 up to the first zero byte. */
    private static String text(byte[] bytes, int offset, int length) {
        int end = offset;
        while (end < offset + length && end < bytes.length && bytes[end] != 0) {
            end++;
        }
        return new String(bytes, offset, end - offset, StandardCharsets.ISO_8859_1);
    }

    // --- commands to one disk

    private void disk(int adapter, Sysfs.Unit unit) {
        String at = unit + " ";
        inquiryAgainstSysfs(adapter, unit);
        testUnitReady(adapter, unit);

        SptStatus status = execute(adapter, unit, new byte[] {(byte) 0xC5, 0, 0, 0, 0, 0}, false, null);
        byte[] sense = status == null ? new byte[0] : status.byteSenseData;
        tally.check(status != null && status.byteAdapterStatus == 0 && status.byteScsiStatus == CHECK_CONDITION
                && status.byteSenseKey == ILLEGAL_REQUEST && status.byteAdditionalSenseCode == INVALID_OPCODE
                && status.byteAdditionalSenseCodeQualifier == 0 && (sense[0] & 0x7F) == 0x70 && sense[7] == 10
                && (sense[2] & 0x0F) == ILLEGAL_REQUEST && sense[12] == INVALID_OPCODE,
            at + "unknown opcode: CHECK CONDITION, " + status);

        byte[] capacity = new byte[8];
        status = execute(adapter, unit, new byte[] {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, capacity);
        long blocks = (readInt(capacity, 0) & 0xFFFFFFFFL) + 1;
        long blockSize = readInt(capacity, 4) & 0xFFFFFFFFL;
        Path block = Sysfs.blockDevice(unit).orElseThrow();
        long sectors = Sysfs.number(block.resolve("size"));
        tally.check(good(status) && status.nDataCount == 8 && blockSize == BLOCK && blocks * blockSize == sectors * 512,
            at + "READ CAPACITY " + blocks + " blocks of " + blockSize + " as /sys/block says");

        int lba = blockOf(unit);
        byte[] written = new byte[BLOCK];
        new Random(lba).nextBytes(written);
        byte[] sent = written.clone();
        status = execute(adapter, unit, readWrite(0x2A, lba), false, sent);
        tally.check(good(status) && status.nDataCount == BLOCK && Arrays.equals(sent, written),
            at + "WRITE(10) of block " + lba + ", data array unchanged");
        byte[] read = new byte[BLOCK];
        status = execute(adapter, unit, readWrite(0x28, lba), true, read);
        tally.check(good(status) && status.nDataCount == BLOCK && Arrays.equals(read, written),
            at + "READ(10) gives back the block written");
        byte[] read16 = new byte[BLOCK];
        byte[] cdb16 = {(byte) 0x88, 0, 0, 0, 0, 0, (byte) (lba >>> 24), (byte) (lba >>> 16), (byte) (lba >>> 8),
            (byte) lba, 0, 0, 0, 1, 0, 0};
        status = execute(adapter, unit, cdb16, true, read16);
        tally.check(good(status) && status.nDataCount == BLOCK && Arrays.equals(read16, written),
            at + "READ(16), a block of 16 bytes, gives back the same");
    }

    private void inquiryAgainstSysfs(int adapter, Sysfs.Unit unit) {
        byte[] data = new byte[255];
        SptStatus status = execute(adapter, unit, new byte[] {0x12, 0, 0, 0, (byte) 255, 0}, true, data);
        byte[] sysfs = Sysfs.bytes(unit.folder().resolve("inquiry"));
        int reported = (data[4] & 0xFF) + 5;
        tally.check(good(status) && status.nDataCount == reported && status.nDataCount == sysfs.length
                && Arrays.equals(Arrays.copyOf(data, sysfs.length), sysfs),
            unit + " INQUIRY: " + (status == null ? "null" : status.nDataCount) + " bytes from the residual,"
                + " equal to sysfs inquiry (" + sysfs.length + " bytes)");
    }

    /** TEST UNIT READY; a first UNIT ATTENTION (the unit's power-on report) is accepted once. */
    private void testUnitReady(int adapter, Sysfs.Unit unit) {
        byte[] cdb = new byte[6];
        SptStatus status = execute(adapter, unit, cdb, false, null);
        boolean attention = status != null && status.byteScsiStatus == CHECK_CONDITION
            && status.byteSenseKey == UNIT_ATTENTION;
        if (attention) {
            System.out.println("   " + unit + " first TEST UNIT READY: " + status);
            status = execute(adapter, unit, cdb, false, null);
        }
        tally.check(good(status) && status.nDataCount == 0, unit + " TEST UNIT READY" + (attention ? " after UNIT ATTENTION" : ""));
    }

    /** Every unit read by its own thread at the same time gets back its own block. */
    private void commandsFromSeveralThreads() throws InterruptedException {
        List<Sysfs.Unit> units = Sysfs.units(Sysfs.hosts().get(0));
        AtomicInteger good = new AtomicInteger();
        List<Thread> threads = new ArrayList<>();
        for (Sysfs.Unit unit : units) {
            threads.add(new Thread(() -> {
                int lba = blockOf(unit);
                byte[] expected = new byte[BLOCK];
                new Random(lba).nextBytes(expected);
                for (int round = 0; round < 5; round++) {
                    byte[] read = new byte[BLOCK];
                    if (good(execute(0, unit, readWrite(0x28, lba), true, read)) && Arrays.equals(read, expected)) {
                        good.incrementAndGet();
                    }
                }
            }));
        }
        threads.forEach(Thread::start);
        for (Thread thread : threads) {
            thread.join();
        }
        tally.check(good.get() == units.size() * 5,
            units.size() + " threads, 5 READs each at the same time: " + good.get() + " gave back their unit's block");
    }

    private static int openDescriptors() {
        return Sysfs.names(Path.of("/proc/self/fd")).size();
    }

    // --- addresses

    /** No address reaches a unit it does not name: numbers past 255 go whole or not at all. */
    private void addressesThatFitNoByte() {
        int[][] addresses = {{256, 0, 0}, {0, 256, 0}, {0, 0, 256}, {0, 0, 512}, {0, 257, 1}, {-1, 0, 0}, {0, 0, -1}};
        for (int[] address : addresses) {
            byte[] data = new byte[36];
            SptStatus status = ScsiPassThrough.QuilletExecuteCommand(
                0, address[0], address[1], address[2], new byte[] {0x12, 0, 0, 0, 36, 0}, true, data, TIME_OUT);
            tally.check(status != null && status.byteAdapterStatus == 1 && status.nExecutionTime == TIME_OUT
                    && Arrays.equals(data, new byte[36]),
                "bus " + address[0] + " target " + address[1] + " lun " + address[2] + " (no such unit) not executed");
        }
    }

    private void missingUnitAndAdapter() {
        SptStatus status = ScsiPassThrough.QuilletExecuteCommand(0, 0, 7, 0, new byte[6], false, null, 3);
        tally.check(status != null && status.byteAdapterStatus == 1 && status.nExecutionTime == 3,
            "target 7 (none): adapter status 1, execution time the time-out");
        Sysfs.Unit first = Sysfs.units(Sysfs.hosts().get(0)).get(0);
        status = execute(0, first, new byte[] {0}, false, null);
        tally.check(status != null && status.byteAdapterStatus == 1, first + " command block of 1 byte: not executed");
        int missing = Sysfs.hosts().size();
        tally.check(ScsiPassThrough.QuilletGetAdapterCaps(missing) == null
                && ScsiPassThrough.QuilletEnumDevices(missing) == null && !ScsiPassThrough.QuilletRescanBus(missing),
            "adapter " + missing + " (none): no capabilities, no device list, no rescan");
        status = ScsiPassThrough.QuilletExecuteCommand(missing, 0, 0, 0, new byte[6], false, null, 4);
        tally.check(status != null && status.byteAdapterStatus == 1 && status.nExecutionTime == 4,
            "adapter " + missing + " (none): command not executed");
    }

    private void executionTimeAndTimeOut(ScsiDebug scsiDebug) {
        Sysfs.Unit unit = Sysfs.units(Sysfs.hosts().get(0)).get(0);
        scsiDebug.delayInNanoseconds(500_000_000);
        SptStatus status = execute(0, unit, new byte[6], false, null);
        tally.check(good(status) && status.nExecutionTime >= 450 && status.nExecutionTime < 5000,
            unit + " answering after 0.5 s: execution time " + (status == null ? "-" : status.nExecutionTime) + " ms");
        // Far longer than the time-out: the midlayer aborts the command when the time-out expires.
        scsiDebug.delayInJiffies(5000);
        long start = System.nanoTime();
        status = ScsiPassThrough.QuilletExecuteCommand(0, unit.channel(), unit.target(), (int) unit.lun(), new byte[6],
            false, null, 1);
        long tookMs = (System.nanoTime() - start) / 1_000_000;
        scsiDebug.resetDelay();
        tally.check(status != null && status.byteAdapterStatus == 1 && status.nExecutionTime == 1 && tookMs < 15000,
            unit + " command whose 1 s time-out expires: not executed after " + tookMs + " ms, " + status);
        testUnitReady(0, unit);
    }

    private void rescanAfterDelete() throws InterruptedException {
        int host = Sysfs.hosts().get(1);
        Sysfs.Unit unit = Sysfs.units(host).get(3);
        Sysfs.write(unit.folder().resolve("delete"), "1");
        SptDeviceInfo[] devices = ScsiPassThrough.QuilletEnumDevices(1);
        tally.check(devices != null && devices.length == Sysfs.units(host).size() && !lists(devices, unit),
            unit + " deleted: gone from the device list");
        SptStatus status = execute(1, unit, new byte[6], false, null);
        tally.check(status != null && status.byteAdapterStatus == 1, unit + " deleted: command not executed");
        long start = System.nanoTime();
        boolean rescanned = ScsiPassThrough.QuilletRescanBus(1);
        long tookMs = (System.nanoTime() - start) / 1_000_000;
        devices = ScsiPassThrough.QuilletEnumDevices(1);
        tally.check(rescanned && devices != null && lists(devices, unit) && devices.length == Sysfs.units(host).size(),
            unit + " back in the device list after the rescan (" + tookMs + " ms)");
        ScsiDebug.waitForDisks();
        testUnitReady(1, unit);
    }

    private static boolean lists(SptDeviceInfo[] devices, Sysfs.Unit unit) {
        return Arrays.stream(devices).anyMatch(
            d -> d.nBus == unit.channel() && d.nTargetId == unit.target() && d.nLun == unit.lun());
    }

    // --- the large LUNs

    private void wideLuns() {
        List<Sysfs.Unit> units = Sysfs.units(Sysfs.hosts().get(0));
        tally.check(units.size() == 257 && units.get(1).lun() == 16385 && units.get(256).lun() == 16640,
            "257 units, LUNs " + units.get(0).lun() + " to " + units.get(units.size() - 1).lun());
        Set<String> serials = new HashSet<>();
        int matching = 0;
        for (Sysfs.Unit unit : units) {
            byte[] data = new byte[255];
            SptStatus status = execute(0, unit, new byte[] {0x12, 1, (byte) 0x80, 0, (byte) 255, 0}, true, data);
            byte[] sysfs = Sysfs.bytes(unit.folder().resolve("vpd_pg80"));
            if (good(status) && status.nDataCount == sysfs.length && Arrays.equals(Arrays.copyOf(data, sysfs.length), sysfs)) {
                matching++;
                serials.add(new String(sysfs, StandardCharsets.ISO_8859_1));
            } else {
                tally.fail(unit + " serial number (VPD 0x80) is not the unit's own: " + status);
            }
        }
        tally.check(matching == units.size() && serials.size() == units.size(),
            matching + " units answer with their own serial number, " + serials.size() + " distinct");
        int[][] addresses = {{256, 0, 16384}, {0, 256, 16384}, {0, 0, 256}, {0, 0, 512}, {0, 0, 16384 + 257}};
        for (int[] address : addresses) {
            SptStatus status = ScsiPassThrough.QuilletExecuteCommand(
                0, address[0], address[1], address[2], new byte[6], false, null, TIME_OUT);
            tally.check(status != null && status.byteAdapterStatus == 1,
                "bus " + address[0] + " target " + address[1] + " lun " + address[2] + " (no such unit) not executed");
        }
    }

    // --- the changer

    private void changer() {
        Sysfs.Unit unit = Sysfs.units(Sysfs.hosts().get(0)).get(0);
        SptStatus status = execute(0, unit, new byte[6], false, null);
        byte[] sense = status == null ? new byte[0] : status.byteSenseData;
        tally.check(status != null && status.byteScsiStatus == CHECK_CONDITION && status.byteSenseKey == UNIT_ATTENTION
                && status.byteAdditionalSenseCode == 0x29 && status.byteAdditionalSenseCodeQualifier == 1
                && (sense[0] & 0x7F) == 0x70 && sense[12] == 0x29 && sense[13] == 1,
            unit + " changer's first TEST UNIT READY: UNIT ATTENTION 29h/01h in fixed format, " + status);
        testUnitReady(0, unit);
        inquiryAgainstSysfs(0, unit);
        status = execute(0, unit, new byte[] {(byte) 0xC5, 0, 0, 0, 0, 0}, false, null);
        tally.check(status != null && status.byteScsiStatus == CHECK_CONDITION && status.byteSenseKey == ILLEGAL_REQUEST
                && status.byteSenseData[0] == 0x70 && status.byteSenseData[12] == INVALID_OPCODE,
            unit + " unknown opcode on the changer: fixed-format sense from descriptor format, " + status);
    }

    // --- install

    private void install(Path libraryFolder) throws Exception {
        Path list = Path.of(System.getenv("QUILLET_LIBRARY_PATH_LIST"));
        Files.createDirectories(list.getParent());
        Files.writeString(list, "/opt/other\n");
        Files.setPosixFilePermissions(list, PosixFilePermissions.fromString("rw-r-----"));
        String folder = libraryFolder.toRealPath().toString();
        tally.check(ScsiPassThrough.Install() == 0 && ScsiPassThrough.Install() == 0
                && Files.readString(list).equals("/opt/other:" + folder + ":" + folder + "\n"),
            "Install twice: the library's folder twice at the end of the list");
        tally.check(ScsiPassThrough.Uninstall() == 0 && Files.readString(list).equals("/opt/other:" + folder + "\n")
                && ScsiPassThrough.Uninstall() == 0 && Files.readString(list).equals("/opt/other\n")
                && ScsiPassThrough.Uninstall() == 0,
            "Uninstall removes one copy at a time, and succeeds when none is left");
        tally.check(PosixFilePermissions.toString(Files.getPosixFilePermissions(list)).equals("rw-r-----"),
            "the list keeps its mode");
    }

    // --- as a user without access to the sg nodes

    private void unprivileged() {
        tally.part("adapters", this::adapters);
        System.out.flush();
        System.err.println("-- capabilities asked --");
        Sysfs.Unit unit = Sysfs.units(Sysfs.hosts().get(0)).get(0);
        SptStatus status = execute(0, unit, new byte[6], false, null);
        tally.check(status != null && status.byteAdapterStatus == 1 && status.nExecutionTime == TIME_OUT,
            unit + " without access to /dev/" + Sysfs.sgNode(unit) + ": not executed");
        tally.check(ScsiPassThrough.Install() == ScsiPassThrough.INSTALL_FAILED, "Install on a list of root's: 1603");
    }

    // --- helpers

    private static SptStatus execute(int adapter, Sysfs.Unit unit, byte[] cdb, boolean dataIn, byte[] data) {
        return ScsiPassThrough.QuilletExecuteCommand(
            adapter, unit.channel(), unit.target(), (int) unit.lun(), cdb, dataIn, data, TIME_OUT);
    }

    private static boolean good(SptStatus status) {
        return status != null && status.byteAdapterStatus == 0 && status.byteScsiStatus == 0;
    }

    private static byte[] readWrite(int opcode, int lba) {
        return new byte[] {(byte) opcode, 0, (byte) (lba >>> 24), (byte) (lba >>> 16), (byte) (lba >>> 8), (byte) lba,
            0, 0, 1, 0};
    }

    /** The units share one store, so each writes a block of its own. */
    private static int blockOf(Sysfs.Unit unit) {
        return 64 + unit.host() * 32 + unit.target() * 4 + (int) unit.lun();
    }

    private static int readInt(byte[] bytes, int offset) {
        return (bytes[offset] & 0xFF) << 24 | (bytes[offset + 1] & 0xFF) << 16 | (bytes[offset + 2] & 0xFF) << 8
            | (bytes[offset + 3] & 0xFF);
    }
}

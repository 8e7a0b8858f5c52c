package scsi;

import java.nio.charset.StandardCharsets;

/**
 * Command-line look at the SCSI adapters through the native library.
 *
 * <pre>
 * list                              adapters, their capabilities and devices (the default)
 * tur     adapter bus target lun    sends TEST UNIT READY
 * inquiry adapter bus target lun    sends INQUIRY and shows the identification
 * </pre>
 */
public final class QuilletTool {
    private static final int TIME_OUT_SECONDS = 10;
    private static final int INQUIRY_LENGTH = 36;

    private QuilletTool() {}

    public static void main(String[] args) {
        String command = args.length == 0 ? "list" : args[0];
        int exitCode;
        try {
            exitCode = switch (command) {
                case "list" -> list();
                case "tur", "inquiry" -> args.length == 5 ? send(command, args) : usage();
                case "--help", "-h" -> help();
                default -> usage();
            };
        } catch (UnsatisfiedLinkError e) {
            System.err.println(e.getMessage());
            exitCode = 1;
        }
        System.exit(exitCode);
    }

    private static final String USAGE =
        "usage: list | tur ADAPTER BUS TARGET LUN | inquiry ADAPTER BUS TARGET LUN | --help";

    private static int usage() {
        System.err.println(USAGE);
        return 2;
    }

    private static int help() {
        System.out.println(USAGE);
        System.out.println("  list     adapters, their capabilities and devices (the default)");
        System.out.println("  tur      sends TEST UNIT READY to the unit at ADAPTER BUS TARGET LUN");
        System.out.println("  inquiry  sends INQUIRY to that unit and shows its identification");
        System.out.println("  --help   shows this text");
        return 0;
    }

    private static int list() {
        int count = ScsiPassThrough.QuilletGetAdapterCount();
        System.out.println(count + " adapter(s)");
        if (count == 0) {
            System.out.println("no SCSI adapters found on this machine");
        }
        for (int adapter = 0; adapter < count; adapter++) {
            SptAdapterCaps caps = ScsiPassThrough.QuilletGetAdapterCaps(adapter);
            System.out.println("adapter " + adapter + ": " + (caps == null ? "capabilities not available" : caps));
            SptDeviceInfo[] devices = ScsiPassThrough.QuilletEnumDevices(adapter);
            if (devices == null) {
                System.out.println("  devices not available");
                continue;
            }
            for (SptDeviceInfo device : devices) {
                System.out.println("  " + device);
            }
        }
        return 0;
    }

    private static int send(String command, String[] args) {
        int[] address = new int[4];
        try {
            for (int i = 0; i < 4; i++) {
                address[i] = Integer.parseInt(args[i + 1]);
            }
        } catch (NumberFormatException e) {
            return usage();
        }
        boolean inquiry = command.equals("inquiry");
        byte[] cdb = inquiry ? new byte[] {0x12, 0, 0, 0, INQUIRY_LENGTH, 0} : new byte[6];
        byte[] data = inquiry ? new byte[INQUIRY_LENGTH] : null;
        SptStatus status = ScsiPassThrough.QuilletExecuteCommand(
            address[0], address[1], address[2], address[3], cdb, inquiry, data, TIME_OUT_SECONDS);
        if (status == null) {
            System.out.println("the command could not be sent");
            return 1;
        }
        System.out.println(status);
        if (inquiry && status.byteAdapterStatus == 0 && status.byteScsiStatus == 0) {
            System.out.println("type " + (data[0] & 0x1F) + ": " + text(data, 8, 8) + " " + text(data, 16, 16) + " "
                + text(data, 32, 4));
        }
        return status.byteAdapterStatus == 0 && status.byteScsiStatus == 0 ? 0 : 1;
    }

    private static String text(byte[] data, int offset, int length) {
        return new String(
            data, offset, Math.min(length, Math.max(0, data.length - offset)), StandardCharsets.ISO_8859_1);
    }
}

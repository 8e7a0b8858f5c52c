package scsi;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static scsi.Json.list;
import static scsi.Json.obj;
import static scsi.SimulatedHost.adapter;
import static scsi.SimulatedHost.bus;
import static scsi.SimulatedHost.unit;

import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

class CommandTest {
    static final String NOT_READY_SENSE = "70 00 02 00 00 00 00 0A 00 00 00 00 3A 01 00 00 00 00 99 98";
    static final byte[] TEST_UNIT_READY = new byte[6];
    static final byte[] READ_BUFFER = {0x3C, 2, 0, 0, 0, 0, 0, 0, 8, 0};
    static final int TIME_OUT = 30;

    @BeforeEach
    void simulateOneDrive() {
        SimulatedHost.write(obj("tickCount", 1000, "adapters",
            list(adapter(0, bus(),
                bus(unit(4, 1, 7, "TARQUIL", "MO DRIVE", "1.08",
                    obj("cdb", "00", "status", 2, "sense", NOT_READY_SENSE, "milliseconds", 25),
                    obj("cdb", "3C", "dataIn", "11 22 33 44 55 66 77 88", "milliseconds", 7),
                    obj("cdb", "3B", "status", 0, "dataIn", "EE EE EE EE"), obj("cdb", "08", "status", 8),
                    obj("cdb", "1B", "rejected", true), obj("cdb", "A0", "milliseconds", 1)))))));
    }

    private static SptStatus send(byte[] cdb, boolean dataIn, byte[] data) {
        return ScsiPassThrough.QuilletExecuteCommand(0, 1, 4, 1, cdb, dataIn, data, TIME_OUT);
    }

    @Test
    void dataInArrivesInTheJavaArray() {
        byte[] data = new byte[12];
        SptStatus status = send(READ_BUFFER, true, data);
        assertEquals(0, status.byteAdapterStatus);
        assertEquals(0, status.byteScsiStatus);
        assertEquals(8, status.nDataCount);
        assertEquals(7, status.nExecutionTime);
        assertArrayEquals(new byte[] {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, (byte) 0x88, 0, 0, 0, 0}, data);
    }

    @Test
    void inquiryReturnsTheUnitsIdentification() {
        byte[] data = new byte[36];
        SptStatus status = send(new byte[] {0x12, 0, 0, 0, 36, 0}, true, data);
        assertEquals(36, status.nDataCount);
        assertEquals(
            "TARQUIL MO DRIVE        1.08", new String(data, 8, 28, java.nio.charset.StandardCharsets.US_ASCII));
    }

    @Test
    void dataOutArrayIsNeverChanged() {
        byte[] data = {1, 2, 3, 4, 5};
        SptStatus status = send(new byte[] {0x3B, 2, 0, 0, 0, 0, 0, 0, 5, 0}, false, data);
        assertEquals(0, status.byteScsiStatus);
        assertEquals(5, status.nDataCount);
        assertArrayEquals(new byte[] {1, 2, 3, 4, 5}, data);
    }

    static Stream<Arguments> withoutData() {
        return Stream.of(Arguments.of((Object) null), Arguments.of((Object) new byte[0]));
    }

    @ParameterizedTest(name = "data {0}")
    @MethodSource("withoutData")
    void commandWithoutDataTransfersNothing(byte[] data) {
        SptStatus status = send(new byte[] {(byte) 0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, data);
        assertEquals(0, status.byteAdapterStatus);
        assertEquals(0, status.nDataCount);
        assertEquals(1, status.nExecutionTime);
    }

    @Test
    void commandBlockOfSeventeenBytesIsRefusedAndSixteenAccepted() {
        byte[] sixteen = new byte[16];
        sixteen[0] = (byte) 0xA0;
        assertNotNull(send(sixteen, false, null));
        byte[] seventeen = new byte[17];
        seventeen[0] = (byte) 0xA0;
        assertNull(send(seventeen, false, null));
        assertNull(send(null, false, null));
    }

    @Test
    void checkConditionFillsTheSenseFields() {
        SptStatus status = send(TEST_UNIT_READY, false, null);
        assertEquals(0, status.byteAdapterStatus);
        assertEquals(2, status.byteScsiStatus);
        assertEquals(2, status.byteSenseKey);
        assertEquals(0x3A, status.byteAdditionalSenseCode);
        assertEquals(0x01, status.byteAdditionalSenseCodeQualifier);
        assertArrayEquals(
            new byte[] {0x70, 0, 2, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0x3A, 1, 0, 0, 0, 0}, status.byteSenseData);
        assertEquals(0, status.nDataCount);
        assertEquals(25, status.nExecutionTime);
    }

    @Test
    void otherStatusLeavesTheSenseFieldsAsConstructed() {
        SptStatus status = send(new byte[] {0x08, 0, 0, 0, 1, 0}, true, new byte[512]);
        assertEquals(0, status.byteAdapterStatus);
        assertEquals(8, status.byteScsiStatus);
        assertEquals(List.of((byte) 0, (byte) 0, (byte) 0),
            List.of(status.byteSenseKey, status.byteAdditionalSenseCode, status.byteAdditionalSenseCodeQualifier));
        assertArrayEquals(new byte[18], status.byteSenseData);
    }

    @Test
    void commandTheDeviceDoesNotKnowEndsInIllegalRequest() {
        SptStatus status = send(new byte[] {0x5A, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, new byte[8]);
        assertEquals(2, status.byteScsiStatus);
        assertEquals(5, status.byteSenseKey);
        assertEquals(0x20, status.byteAdditionalSenseCode);
    }

    static Stream<Arguments> notExecuted() {
        return Stream.of(
            Arguments.of("command rejected by the driver", 0, 1, 4, 1, new byte[] {0x1B, 0, 0, 0, 1, 0}, 0),
            Arguments.of("missing adapter", 3, 1, 4, 1, TEST_UNIT_READY, 0),
            Arguments.of("missing logical unit", 0, 1, 4, 0, TEST_UNIT_READY, 0),
            Arguments.of("missing bus", 0, 2, 4, 1, TEST_UNIT_READY, 0),
            Arguments.of("transfer above the adapter's maximum", 0, 1, 4, 1, READ_BUFFER, 65537));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("notExecuted")
    void commandNotExecutedKeepsTheTimeOut(
        String title, int adapter, int bus, int target, int lun, byte[] cdb, int dataLength) {
        byte[] data = new byte[dataLength];
        SptStatus status = ScsiPassThrough.QuilletExecuteCommand(adapter, bus, target, lun, cdb, true, data, TIME_OUT);
        assertEquals(1, status.byteAdapterStatus);
        assertEquals(TIME_OUT, status.nExecutionTime);
        assertEquals(0, status.byteScsiStatus);
        assertEquals(0, status.nDataCount);
        assertArrayEquals(new byte[18], status.byteSenseData);
    }

    @Test
    void transferOfExactlyTheAdaptersMaximumIsAccepted() {
        SptStatus status = send(READ_BUFFER, true, new byte[65536]);
        assertEquals(0, status.byteAdapterStatus);
    }

    static Stream<Arguments> addressesBeyondTheDriversBytes() {
        return Stream.of(Arguments.of(0x101, 4, 1), Arguments.of(1, 0x104, 1), Arguments.of(1, 4, 0x101),
            Arguments.of(0x101, 0x204, 0x301), Arguments.of(-255, 4, 1), Arguments.of(1, 4, -255),
            Arguments.of(1, 4, Integer.MIN_VALUE + 1));
    }

    // The port driver's request holds one byte each: a number past 255 (or below 0) whose low
    // byte names the drive must not reach it.
    @ParameterizedTest(name = "bus {0} target {1} lun {2}")
    @MethodSource("addressesBeyondTheDriversBytes")
    void addressThatDoesNotFitIsNotCutToAnotherUnits(int bus, int target, int lun) {
        byte[] data = new byte[8];
        SptStatus status = ScsiPassThrough.QuilletExecuteCommand(0, bus, target, lun, READ_BUFFER, true, data, TIME_OUT);
        assertEquals(1, status.byteAdapterStatus);
        assertEquals(TIME_OUT, status.nExecutionTime);
        assertArrayEquals(new byte[8], data);
    }

    @Test
    void executionTimeSurvivesTheTickCountWrapping() {
        SimulatedHost.write(obj("tickCount", 0xFFFFFFF0L, "adapters",
            list(adapter(0, bus(unit(0, 0, 0, "A", "B", "C", obj("cdb", "00", "milliseconds", 32)))))));
        assertEquals(
            32, ScsiPassThrough.QuilletExecuteCommand(0, 0, 0, 0, TEST_UNIT_READY, false, null, 5).nExecutionTime);
    }
}

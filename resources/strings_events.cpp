// Descriptions of the controller's event codes, shown in the event display for the
// code the technician selects. The display keeps the ordered list of codes; the code at
// position i of that list is described by string 57800 + i. 57673 serves every code
// outside the list. Codes by range: 1xx door, 2xx drive loaders (the last digit counts the
// drive, 0 standing for drive 10), 3xx mail slot, 4xx switch, 5xx picker, 6xx lift,
// 1xxx controller, 2xxx element positions, 3xxx host commands, 8xxx network board,
// 9xxx host interfaces.

#include "ModuleParts.h"

namespace tosquel {
namespace {

// clang-format off
constexpr ResString kStrings[] = {
    {57673, "No description is available for this code."},
    {57800, "No event recorded."},  // 0
    {57801, "Door opened."},  // 101
    {57802, "Door closed."},  // 102
    {57803, "Door lock did not engage. Check lock solenoid and door alignment."},  // 103
    {57804, "Drive 1 loader: tray did not open in time. Check tray mechanism and drive power."},  // 201
    {57805, "Drive 2 loader: tray did not open in time. Check tray mechanism and drive power."},  // 202
    {57806, "Drive 3 loader: tray did not open in time. Check tray mechanism and drive power."},  // 203
    {57807, "Drive 4 loader: tray did not open in time. Check tray mechanism and drive power."},  // 204
    {57808, "Drive 1 loader: tray did not close in time. Check for an obstacle in the tray path."},  // 211
    {57809, "Drive 2 loader: tray did not close in time. Check for an obstacle in the tray path."},  // 212
    {57810, "Drive 3 loader: tray did not close in time. Check for an obstacle in the tray path."},  // 213
    {57811, "Drive 4 loader: tray did not close in time. Check for an obstacle in the tray path."},  // 214
    {57812, "Drive 1 loader: no disc detected after loading. Check the disc sensor."},  // 221
    {57813, "Drive 2 loader: no disc detected after loading. Check the disc sensor."},  // 222
    {57814, "Drive 3 loader: no disc detected after loading. Check the disc sensor."},  // 223
    {57815, "Drive 4 loader: no disc detected after loading. Check the disc sensor."},  // 224
    {57816, "Drive 1 loader: loader motor overcurrent. Check the loader for jamming."},  // 241
    {57817, "Drive 2 loader: loader motor overcurrent. Check the loader for jamming."},  // 242
    {57818, "Drive 3 loader: loader motor overcurrent. Check the loader for jamming."},  // 243
    {57819, "Drive 4 loader: loader motor overcurrent. Check the loader for jamming."},  // 244
    {57820, "Drive 1 loader: loader position sensor fault. Check sensor and cable."},  // 251
    {57821, "Drive 2 loader: loader position sensor fault. Check sensor and cable."},  // 252
    {57822, "Drive 3 loader: loader position sensor fault. Check sensor and cable."},  // 253
    {57823, "Drive 4 loader: loader position sensor fault. Check sensor and cable."},  // 254
    {57824, "Drive 1 loader: drive did not report ready. Check drive power and data cable."},  // 261
    {57825, "Drive 2 loader: drive did not report ready. Check drive power and data cable."},  // 262
    {57826, "Drive 3 loader: drive did not report ready. Check drive power and data cable."},  // 263
    {57827, "Drive 4 loader: drive did not report ready. Check drive power and data cable."},  // 264
    {57828, "Drive 1 loader: drive rejected the eject request. The host may hold the disc locked."},  // 271
    {57829, "Drive 2 loader: drive rejected the eject request. The host may hold the disc locked."},  // 272
    {57830, "Drive 3 loader: drive rejected the eject request. The host may hold the disc locked."},  // 273
    {57831, "Drive 4 loader: drive rejected the eject request. The host may hold the disc locked."},  // 274
    {57832, "Drive 1 loader: picker hand-over position missed. Check the drive's reference position."},  // 281
    {57833, "Drive 2 loader: picker hand-over position missed. Check the drive's reference position."},  // 282
    {57834, "Drive 3 loader: picker hand-over position missed. Check the drive's reference position."},  // 283
    {57835, "Drive 4 loader: picker hand-over position missed. Check the drive's reference position."},  // 284
    {57836, "Drive 1 loader: drive power switched off by the controller after repeated faults."},  // 291
    {57837, "Drive 2 loader: drive power switched off by the controller after repeated faults."},  // 292
    {57838, "Drive 3 loader: drive power switched off by the controller after repeated faults."},  // 293
    {57839, "Drive 4 loader: drive power switched off by the controller after repeated faults."},  // 294
    {57840, "Mail slot opened."},  // 301
    {57841, "Mail slot closed."},  // 302
    {57842, "Mail slot did not open in time. Check the mail slot motor."},  // 303
    {57843, "Mail slot did not close in time. Check for an obstacle in the slot."},  // 304
    {57844, "Mail slot: disc inserted by the operator."},  // 305
    {57845, "Mail slot: disc taken by the operator."},  // 306
    {57846, "Mail slot: disc not taken within the time limit. Moved back into the library."},  // 307
    {57847, "Mail slot sensor fault. Check sensor and cable."},  // 308
    {57848, "Switch moved to side A."},  // 401
    {57849, "Switch moved to side B."},  // 402
    {57850, "Switch did not reach side A. Check the switch motor and its sensor."},  // 403
    {57851, "Switch did not reach side B. Check the switch motor and its sensor."},  // 404
    {57852, "Switch motor overcurrent. Check the switch for jamming."},  // 405
    {57853, "Switch position lost. Reference run performed."},  // 406
    {57854, "Picker gripper opened."},  // 501
    {57855, "Picker gripper closed."},  // 502
    {57856, "Picker gripper did not open in time. Check the gripper motor."},  // 503
    {57857, "Picker gripper did not close in time. Check the gripper motor."},  // 504
    {57858, "Picker lost the disc while moving. Check the gripper pads."},  // 505
    {57859, "Picker: no disc in the gripper after a get. Check the slot and its reference position."},  // 506
    {57860, "Picker: disc already in the gripper before a get."},  // 507
    {57861, "Picker disc sensor fault. Check sensor and cable."},  // 508
    {57862, "Picker did not extend in time. Check the extend motor."},  // 509
    {57863, "Picker did not retract in time. Check for an obstacle in the picker path."},  // 510
    {57864, "Picker extend motor overcurrent. Check the picker for jamming."},  // 511
    {57865, "Picker extend position sensor fault. Check sensor and cable."},  // 512
    {57866, "Picker did not turn to the front in time. Check the turn motor."},  // 513
    {57867, "Picker did not turn to the rear in time. Check the turn motor."},  // 514
    {57868, "Picker turn motor overcurrent. Check the picker for jamming."},  // 515
    {57869, "Picker turn position sensor fault. Check sensor and cable."},  // 516
    {57870, "Picker did not flip the disc in time. Check the flip mechanism."},  // 517
    {57871, "Picker flip sensor fault. Check sensor and cable."},  // 518
    {57872, "Picker missed a slot position. Check the slot reference positions."},  // 519
    {57873, "Picker missed a drive position. Check the drive reference positions."},  // 520
    {57874, "Picker missed the mail slot position. Check its reference position."},  // 521
    {57875, "Picker reference run started."},  // 522
    {57876, "Picker reference run completed."},  // 523
    {57877, "Picker reference run failed. Check the picker home sensors."},  // 524
    {57878, "Picker: slot found occupied on a put. Disc kept in the gripper."},  // 525
    {57879, "Picker: target slot empty on a get."},  // 526
    {57880, "Picker: disc pushed back into the slot after a failed get."},  // 527
    {57881, "Picker retry succeeded after a failed move."},  // 528
    {57882, "Picker move aborted after repeated retries."},  // 529
    {57883, "Picker cable or drive amplifier fault. Check the flat cable."},  // 530
    {57884, "Picker encoder counts out of range. Check the encoder."},  // 531
    {57885, "Picker stopped by the door being opened."},  // 532
    {57886, "Picker: disc barcode could not be read."},  // 533
    {57887, "Picker: disc inventory started."},  // 534
    {57888, "Lift moved to the bottom position."},  // 601
    {57889, "Lift moved to the top position."},  // 602
    {57890, "Lift did not reach its target in time. Check the lift motor and belt."},  // 603
    {57891, "Lift motor overcurrent. Check the lift for jamming."},  // 604
    {57892, "Lift bottom sensor fault. Check sensor and cable."},  // 605
    {57893, "Lift top sensor fault. Check sensor and cable."},  // 606
    {57894, "Lift encoder counts out of range. Check the encoder."},  // 607
    {57895, "Lift position lost. Reference run performed."},  // 608
    {57896, "Lift reference run started."},  // 609
    {57897, "Lift reference run completed."},  // 610
    {57898, "Lift reference run failed. Check the lift home sensor."},  // 611
    {57899, "Lift missed a slot row. Check the lift reference values."},  // 612
    {57900, "Lift brake did not release. Check the brake and its supply."},  // 613
    {57901, "Lift brake did not hold. Check the brake."},  // 614
    {57902, "Lift belt slip detected. Check belt tension."},  // 615
    {57903, "Lift stopped by the door being opened."},  // 616
    {57904, "Lift retry succeeded after a failed move."},  // 617
    {57905, "Lift move aborted after repeated retries."},  // 618
    {57906, "Lift drive amplifier fault. Check the amplifier and its cable."},  // 619
    {57907, "Controller initialisation started."},  // 1001
    {57908, "Controller initialisation completed."},  // 1002
    {57909, "Controller reset by the host."},  // 1003
    {57910, "Configuration loaded from FRAM."},  // 1004
    {57911, "FRAM checksum error. Configuration reset to defaults."},  // 1005
    {57912, "Self test passed."},  // 1006
    {57913, "Self test failed. Read the self-test result for details."},  // 1007
    {57914, "Supply voltage out of range. Check the power supply."},  // 1008
    {57915, "Temperature inside the jukebox too high. Check the fans."},  // 1009
    {57916, "Service access at the operator panel."},  // 1010
    {57917, "Picker positioned at element (position follows)."},  // 2001
    {57918, "Lift positioned at element (position follows)."},  // 2002
    {57919, "Move to element aborted."},  // 2003
    {57920, "Element position not found. Check the reference positions."},  // 2004
    {57921, "Element inventory updated."},  // 2005
    {57922, "Element address out of range in a host request."},  // 2006
    {57923, "Host command: load disc into drive (drive follows)."},  // 3001
    {57924, "Host command: inventory."},  // 3002
    {57925, "Host command: unload drive (drive follows)."},  // 3003
    {57926, "Host command: eject disc to the mail slot (drive follows)."},  // 3004
    {57927, "Host command: import disc from the mail slot."},  // 3005
    {57928, "Host command: move picker to position (position follows)."},  // 3006
    {57929, "Host command: store disc in slot (slot and position follow)."},  // 3007
    {57930, "Host command: flip disc."},  // 3008
    {57931, "Host command: move disc from position to position."},  // 3009
    {57932, "Host command: lock door."},  // 3010
    {57933, "Host command: unlock door."},  // 3011
    {57934, "Host command rejected: jukebox not ready."},  // 3012
    {57935, "Host command rejected: invalid parameters."},  // 3013
    {57936, "Host command aborted by a reset."},  // 3014
    {57937, "Host interface 1: bus reset received."},  // 9101
    {57938, "Host interface 1: parity error. Check cable and termination."},  // 9102
    {57939, "Host interface 1: command aborted by the host."},  // 9103
    {57940, "Host interface 1: selection timeout. Check cable and termination."},  // 9104
    {57941, "Host interface 1: unexpected bus phase. Check cable and termination."},  // 9110
    {57942, "Host interface 2: bus reset received."},  // 9201
    {57943, "Host interface 2: parity error. Check cable and termination."},  // 9202
    {57944, "Host interface 2: command aborted by the host."},  // 9203
    {57945, "Host interface 2: unexpected bus phase. Check cable and termination."},  // 9210
    {57946, "Controller restarted by its watchdog: firmware fault, report if frequent."},  // 2
    {57947, "Controller started after power-on."},  // 1
    {57948, "Host interface 2: selection timeout. Check cable and termination."},  // 9204
    {57949, "Host interface 2: message rejected by the host."},  // 9211
    {57950, "Host interface 1: controller chip fault. Replace the controller board."},  // 9120
    {57951, "Host interface 2: controller chip fault. Replace the controller board."},  // 9220
    {57952, "Picker: disc inventory completed."},  // 535
    {57953, "Network board started."},  // 8101
    {57954, "Network board link up."},  // 8102
    {57955, "Network board link down. Check the network cable."},  // 8103
    {57956, "Drive 5 loader: tray did not open in time. Check tray mechanism and drive power."},  // 205
    {57957, "Drive 5 loader: tray did not close in time. Check for an obstacle in the tray path."},  // 215
    {57958, "Drive 5 loader: no disc detected after loading. Check the disc sensor."},  // 225
    {57959, "Drive 5 loader: loader motor overcurrent. Check the loader for jamming."},  // 245
    {57960, "Drive 5 loader: loader position sensor fault. Check sensor and cable."},  // 255
    {57961, "Picker: disc inventory found a mismatch with the stored inventory."},  // 536
    {57962, "Network board does not answer the controller. Check the board."},  // 8110
    {57963, "Drive 5 loader: drive rejected the eject request. The host may hold the disc locked."},  // 275
    {57964, "Drive 5 loader: picker hand-over position missed. Check the drive's reference position."},  // 285
    {57965, "Drive 6 loader: tray did not open in time. Check tray mechanism and drive power."},  // 206
    {57966, "Drive 7 loader: tray did not open in time. Check tray mechanism and drive power."},  // 207
    {57967, "Drive 8 loader: tray did not open in time. Check tray mechanism and drive power."},  // 208
    {57968, "Drive 9 loader: tray did not open in time. Check tray mechanism and drive power."},  // 209
    {57969, "Drive 10 loader: tray did not open in time. Check tray mechanism and drive power."},  // 210
    {57970, "Drive 6 loader: no disc detected after loading. Check the disc sensor."},  // 226
    {57971, "Drive 7 loader: no disc detected after loading. Check the disc sensor."},  // 227
    {57972, "Drive 8 loader: no disc detected after loading. Check the disc sensor."},  // 228
    {57973, "Drive 9 loader: no disc detected after loading. Check the disc sensor."},  // 229
    {57974, "Drive 10 loader: no disc detected after loading. Check the disc sensor."},  // 230
    {57975, "Drive 1 loader: disc still detected after unloading. Check the disc sensor."},  // 231
    {57976, "Drive 2 loader: disc still detected after unloading. Check the disc sensor."},  // 232
    {57977, "Drive 3 loader: disc still detected after unloading. Check the disc sensor."},  // 233
    {57978, "Drive 4 loader: disc still detected after unloading. Check the disc sensor."},  // 234
    {57979, "Drive 6 loader: loader motor overcurrent. Check the loader for jamming."},  // 246
    {57980, "Drive 7 loader: loader motor overcurrent. Check the loader for jamming."},  // 247
    {57981, "Drive 8 loader: loader motor overcurrent. Check the loader for jamming."},  // 248
    {57982, "Drive 9 loader: loader motor overcurrent. Check the loader for jamming."},  // 249
    {57983, "Drive 10 loader: loader motor overcurrent. Check the loader for jamming."},  // 250
    {57984, "Drive 5 loader: drive did not report ready. Check drive power and data cable."},  // 265
    {57985, "Drive 6 loader: drive did not report ready. Check drive power and data cable."},  // 266
    {57986, "Drive 7 loader: drive did not report ready. Check drive power and data cable."},  // 267
    {57987, "Drive 8 loader: drive did not report ready. Check drive power and data cable."},  // 268
    {57988, "Drive 9 loader: drive did not report ready. Check drive power and data cable."},  // 269
    {57989, "Drive 10 loader: drive did not report ready. Check drive power and data cable."},  // 270
    {57990, "Drive 6 loader: picker hand-over position missed. Check the drive's reference position."},  // 286
    {57991, "Drive 7 loader: picker hand-over position missed. Check the drive's reference position."},  // 287
    {57992, "Drive 8 loader: picker hand-over position missed. Check the drive's reference position."},  // 288
    {57993, "Drive 9 loader: picker hand-over position missed. Check the drive's reference position."},  // 289
    {57994, "Drive 10 loader: picker hand-over position missed. Check the drive's reference position."},  // 290
};
// clang-format on

}  // namespace

// The span holds 196 entries: 57673, then 57800 to 57994 with no gap. The codes do not ascend with
// the ids: code 2 has 57946 and code 1 has 57947, so code 1 sits at position 147 of the display's
// list. A new description must take the next id, 57995, and its code must be added at position 195
// of that list; otherwise the positions and ids fall out of step. A code that is not in the list,
// such as 9205, gets 57673.
std::span<const ResString> eventStrings() { return kStrings; }

}  // namespace tosquel

; A wave engraved along the programmed path (no correction), metric.
; Its crests are clockwise quarter arcs given by their centre (I, J),
; its troughs counter-clockwise quarter arcs given by their radius R.
G71
G90
G40
G01 X0 Y20 Z5
G01 X0 Y20 Z-1
G02 X10 Y30 I10 J0 Z-1
G02 X20 Y20 I0 J-10 Z-1
G03 X30 Y10 R10 Z-1
G03 X40 Y20 R10 Z-1
G02 X50 Y30 I10 J0 Z-1
G02 X60 Y20 I0 J-10 Z-1
G03 X70 Y10 R10 Z-1
G03 X80 Y20 R10 Z-1
G01 X80 Y20 Z5
M30

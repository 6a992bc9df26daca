; A flange with rounded corners and a notch in its top edge, metric.
; The outline runs counter-clockwise and the cutter stays on its right
; (G42), outside the part. The corner arcs give their centres by I and J.
G71
G90
G01 X20 Y0 Z5
G42
G01 X20 Y10 Z5
G01 X20 Y10 Z-3
G01 X80 Y10 Z-3
G03 X90 Y20 I0 J10 Z-3
G01 X90 Y50 Z-3
G03 X80 Y60 I-10 J0 Z-3
G01 X60 Y60 Z-3
G01 X60 Y50 Z-3     ; the notch: two concave corners
G01 X40 Y50 Z-3
G01 X40 Y60 Z-3
G01 X20 Y60 Z-3
G03 X10 Y50 I0 J-10 Z-3
G01 X10 Y20 Z-3
G03 X20 Y10 I10 J0 Z-3
G01 X20 Y10 Z5
G40
M30

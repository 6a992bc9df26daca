; Blocks that make no move: G00, G04, other letters and M numbers,
; some of them in a row, between moves and before an arc
G71
G00 X10 Y10
G00 X20 Y20
G01 X10 Y0 Z-1
M03
T1
G04
N10 G01 X20 Y0 Z-1
G01 X20 Y10 Z-1
M05
G03 X10 Y20 I-10 J0 Z-1
M30

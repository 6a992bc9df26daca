; A staircase in inches (G70), its steps given as incremental moves (G91).
; The radius field counts tenths of an inch here, so the 50 it opens with
; is a cutter of 5 inches radius.
G70
G90
G01 X10 Y10 Z1
G01 X10 Y10 Z-1
G91
G01 X20 Y0
G01 X0 Y20
G01 X20 Y0
G01 X0 Y20
G01 X20 Y0
G01 X0 Y20
G01 X-60 Y-60     ; back along the diagonal
G90
G01 X10 Y10 Z1
M30

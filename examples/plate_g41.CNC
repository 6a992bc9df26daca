; A plate with a notch and a rounded corner, metric.
; The outline runs clockwise and the cutter stays on its left (G41),
; outside the part: convex corners get an arc, the concave one a miter.
G71
G90
G01 X0 Y0 Z5        ; above the work
G41
G01 X10 Y10 Z5      ; to the start of the outline
G01 X10 Y10 Z-2     ; plunge
G01 X10 Y60 Z-2
G01 X40 Y60 Z-2
G01 X40 Y40 Z-2     ; into the notch: a concave corner
G01 X70 Y40 Z-2
G02 X90 Y20 I0 J-20 Z-2   ; rounded corner, centre by I and J
G01 X90 Y10 Z-2
G01 X10 Y10 Z-2
G01 X10 Y10 Z5      ; lift
G40
M30

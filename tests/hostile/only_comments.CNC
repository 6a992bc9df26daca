; only a comment
;another
   ;blanks before a comment

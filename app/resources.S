/* The compiled resources of tinko.rc, embedded as they are. */
  .section .rodata
  .balign 16
  .global tinko_res
  .global tinko_res_end
tinko_res:
  .incbin TINKO_RES_FILE
tinko_res_end:
  .section .note.GNU-stack,"",@progbits

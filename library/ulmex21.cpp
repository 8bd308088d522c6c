// The component library; its class follows with the message box.
